/*
 * Checks the validation of CPF and CNPJ numbers, first through IsValid on a table of texts, then
 * through the state a component keeps between assignments.
 */
#include <gtest/gtest.h>

#include "export/EvCheckDocumento.h"

using namespace vrx;

TEST(EvCheckDocumento, CheckDigits) {
    const TEvCheckCPF cpf;
    const TEvCheckCNPJ cnpj;
    // For the CPF base 100000001 the first digit comes from 1*10 + 1*2 = 12, and 120 mod 11 = 10
    // becomes 0. Repeated digits such as 11111111111 satisfy this arithmetic, so they need a
    // refusal of their own. Blank masks count as empty and pass.
    const struct {
        const TEvCheckDocumento& checagem;
        const char* texto;
        bool valido;
    } casos[] = {
        {cpf, "52998224725", true},
        {cpf, "529.982.247-25", true},
        {cpf, "10000000108", true},  // a remainder of 10 gives the digit 0
        {cpf, "52998224724", false},
        {cpf, "52998224715", false},
        {cpf, "00000000000", false},
        {cpf, "11111111111", false},
        {cpf, "", true},
        {cpf, "   .   .   -  ", true},
        {cpf, "___.___.___-__", true},
        {cpf, "5299822472a", false},
        {cpf, "529982247-25x", false},
        {cpf, "5299822472", false},
        {cpf, "529982247250", false},
        {cpf, "11222333000181", false},
        {cnpj, "11222333000181", true},
        {cnpj, "11.222.333/0001-81", true},
        {cnpj, "10000000000900", true},
        {cnpj, "11222333000182", false},
        {cnpj, "11222333000191", false},
        {cnpj, "00000000000000", false},
        {cnpj, "1122233300018", false},
        {cnpj, "112223330001810", false},
        {cnpj, "52998224725", false},
        {cnpj, "__.___.___/____-__", true},
        {cnpj, "11.222.333/0001-8l", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.checagem.IsValid(c.texto), c.valido) << (&c.checagem == &cpf ? "CPF " : "CNPJ ") << c.texto;
}

// Valid follows the id last assigned; assigning the same id again does
// not check it again, so a fresh component stays not valid for "".
TEST(EvCheckDocumento, ValidFollowsTheAssignedId) {
    TEvCheckCNPJ cnpj;
    EXPECT_FALSE(cnpj.Valid());
    cnpj.setCNPJ("");
    EXPECT_FALSE(cnpj.Valid());
    // The argument is not stored: the call checks the current id again, and an empty one is valid.
    cnpj.setValid(false);
    EXPECT_TRUE(cnpj.Valid());

    TEvCheckCPF cpf;
    cpf.setCPF("52998224725");
    EXPECT_TRUE(cpf.Valid());
    cpf.setCPF("52998224724");
    EXPECT_FALSE(cpf.Valid());
    // An id that fails the check is still kept as assigned.
    EXPECT_EQ(cpf.CPF(), "52998224724");
}

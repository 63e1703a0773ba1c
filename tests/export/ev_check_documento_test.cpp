#include <gtest/gtest.h>

#include "export/EvCheckDocumento.h"

using namespace vrx;

TEST(EvCheckDocumento, CpfCheckDigits) {
    const TEvCheckCPF cpf;
    const struct {
        const char* texto;
        bool valido;
    } casos[] = {
        {"52998224725", true},     {"529.982.247-25", true}, {"10000000108", true},  // remainder 10 gives 0
        {"52998224724", false},    {"52998224715", false},   {"00000000000", false},
        {"11111111111", false},    {"", true},               {"   .   .   -  ", true},
        {"___.___.___-__", true},  {"5299822472a", false},   {"529982247-25x", false},
        {"5299822472", false},     {"529982247250", false},  {"11222333000181", false},
    };
    for (const auto& c : casos) EXPECT_EQ(cpf.IsValid(c.texto), c.valido) << c.texto;
}

TEST(EvCheckDocumento, CnpjCheckDigits) {
    const TEvCheckCNPJ cnpj;
    const struct {
        const char* texto;
        bool valido;
    } casos[] = {
        {"11222333000181", true},      {"11.222.333/0001-81", true}, {"10000000000900", true},
        {"11222333000182", false},     {"11222333000191", false},    {"00000000000000", false},
        {"1122233300018", false},      {"112223330001810", false},   {"52998224725", false},
        {"__.___.___/____-__", true},  {"11.222.333/0001-8l", false},
    };
    for (const auto& c : casos) EXPECT_EQ(cnpj.IsValid(c.texto), c.valido) << c.texto;
}

// Valid follows the id last assigned; assigning the same id again does
// not check it again, so a fresh component stays not valid for "".
TEST(EvCheckDocumento, ValidFollowsTheAssignedId) {
    TEvCheckCNPJ cnpj;
    EXPECT_FALSE(cnpj.Valid());
    cnpj.setCNPJ("");
    EXPECT_FALSE(cnpj.Valid());
    cnpj.setValid(false);
    EXPECT_TRUE(cnpj.Valid());

    TEvCheckCPF cpf;
    cpf.setCPF("52998224725");
    EXPECT_TRUE(cpf.Valid());
    cpf.setCPF("52998224724");
    EXPECT_FALSE(cpf.Valid());
    EXPECT_EQ(cpf.CPF(), "52998224724");
}

#pragma once

#include <QString>
#include <span>

namespace vrx {

// Check-digit validation of a Brazilian tax id. The id last assigned and
// the result of its check are kept, as the export assigns the id and then
// reads Valid.
class TEvCheckDocumento {
public:
    // The check on any text: separators (blank, "-", ".", "/", "_") are
    // allowed, any other non-digit is not; a text without digits passes.
    bool IsValid(const QString& S) const;

    bool Valid() const { return FValid; }
    // Whatever the value, recomputes the flag from the stored id.
    void setValid(bool);

protected:
    // Weights of each check digit, from the first digit on; the check
    // digit itself stands right after the digits weighed.
    struct Regra {
        int digitos;
        std::span<const int> pesos1;
        std::span<const int> pesos2;
    };
    explicit TEvCheckDocumento(const Regra& regra) : FRegra(regra) {}

    const QString& documento() const { return FDocumento; }
    // A value other than the stored one is stored and checked.
    void setDocumento(const QString& valor);

private:
    Regra FRegra;
    QString FDocumento;
    bool FValid = false;
};

// The individual's CPF, 11 digits.
class TEvCheckCPF : public TEvCheckDocumento {
public:
    TEvCheckCPF();
    const QString& CPF() const { return documento(); }
    void setCPF(const QString& valor) { setDocumento(valor); }
};

// The company's CNPJ, 14 digits.
class TEvCheckCNPJ : public TEvCheckDocumento {
public:
    TEvCheckCNPJ();
    const QString& CNPJ() const { return documento(); }
    void setCNPJ(const QString& valor) { setDocumento(valor); }
};

}  // namespace vrx

/*
 * Splits a dotted expense code into its parts and joins them back, dotted or as a state's undotted
 * key. The constructor fills the fields through partesDoCodigo, and both ToString forms read them
 * at call time, so later changes to the fields show.
 */
#include "pcasp/Catec.h"

#include <QStringList>

#include "pcasp/PCASPUF.h"

namespace vrx {

namespace {

// The accounting system's delimited reading of a dotted code: blanks
// separate parts as the dot does, and a part in double quotes keeps its
// blanks.
QStringList partesDoCodigo(const QString& codigo) {
    QStringList partes;
    const auto branco = [](QChar c) { return c.unicode() <= ' '; };
    qsizetype i = 0;
    const qsizetype n = codigo.size();
    while (i < n && branco(codigo[i])) ++i;
    while (i < n) {
        QString parte;
        if (codigo[i] == '"') {
            for (++i; i < n; ++i) {
                if (codigo[i] != '"') {
                    parte += codigo[i];
                } else if (i + 1 < n && codigo[i + 1] == '"') {
                    // Inside quotes, a doubled quote stands for one quote character and does not
                    // close the part.
                    parte += codigo[++i];
                } else {
                    ++i;
                    break;
                }
            }
        } else {
            while (i < n && !branco(codigo[i]) && codigo[i] != '.') parte += codigo[i++];
        }
        partes << parte;
        while (i < n && branco(codigo[i])) ++i;
        if (i < n && codigo[i] == '.') {
            // A closing dot adds an empty part: "3.1." gives "3", "1" and "".
            if (i + 1 == n) partes << QString();
            for (++i; i < n && branco(codigo[i]); ++i) {}
        }
    }
    return partes;
}

}  // namespace

TCatec::TCatec(const QString& Value) {
    const QStringList partes = partesDoCodigo(Value);
    QString* const campos[] = {&Categoria, &Grupo, &Modalidade, &Elemento, &Desdobro};
    for (qsizetype i = 0; i < partes.size(); ++i) {
        // Parts after the fifth run together undotted: "3.1.90.11.01.02.03" leaves "0203" in
        // Subdesdobro.
        if (i < 5)
            *campos[i] = partes[i];
        else
            Subdesdobro += partes[i];
    }
}

QString TCatec::ToString() const {
    // These three dots stay even around empty parts: "3.1" comes back as "3.1..".
    QString texto = Categoria + '.' + Grupo + '.' + Modalidade + '.' + Elemento;
    if (!Desdobro.isEmpty()) texto += '.' + Desdobro;
    if (!Subdesdobro.isEmpty()) texto += '.' + Subdesdobro;
    return texto;
}

QString TCatec::ToString(const QString& Uf, const QString&) const {
    const QString fim = Subdesdobro.isEmpty() ? QString::fromLatin1(TabelaDaUF(Uf).complementoCatec) : Subdesdobro;
    return Categoria + Grupo + Modalidade + Elemento + Desdobro + fim;
}

// Bytes equal characters here, since ToString decodes the complement as Latin-1.
int TamanhoComplementoCatec(const QString& Uf) { return static_cast<int>(qstrlen(TabelaDaUF(Uf).complementoCatec)); }

}  // namespace vrx

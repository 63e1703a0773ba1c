#pragma once

#include <QList>
#include <QString>
#include <concepts>
#include <functional>

#include "export/IVoxXmlSaxBuilder.h"
#include "export/escrita/Linha.h"

namespace vrx {

// A child element of a description, a record type's or an account-detail
// family's: a value read from the row being written, or children of its
// own, in their order. `Fonte` is the row a description reads: a record
// type's row with its run, a journal item; either is a Linha, and a child
// that reads only the Linha serves both. A plain name takes the prefix of
// the file; a prefixed one ("gen:numero") keeps its own. A child with
// `presente` is written only for the rows it accepts.
template <class Fonte>
struct Filho {
    QString elemento;
    std::function<QString(const Fonte&)> valor = {};
    QList<Filho> filhos = {};
    std::function<bool(const Fonte&)> presente = {};

    template <class Outra>
    requires std::derived_from<Outra, Fonte> &&(!std::same_as<Outra, Fonte>)operator Filho<Outra>() const {
        QList<Filho<Outra>> seus;
        for (const Filho& f : filhos) seus << f;
        return {.elemento = elemento, .valor = valor, .filhos = seus, .presente = presente};
    }
};

// The element's name in the file: a plain name takes `prefixo`.
inline QString NomeXml(const QString& prefixo, const QString& nome) {
    return nome.contains(':') ? nome : prefixo + ":" + nome;
}

// Writes the children for `fonte` under the innermost open element.
template <class Fonte>
void EscreveFilhos(IVoxXmlSaxBuilder& xml, const QString& prefixo, const QList<Filho<Fonte>>& filhos,
                   const Fonte& fonte) {
    for (const Filho<Fonte>& f : filhos) {
        if (f.presente && !f.presente(fonte)) continue;
        xml.beginTag(NomeXml(prefixo, f.elemento));
        if (f.valor) {
            xml.tagValue(f.valor(fonte));
        } else {
            EscreveFilhos(xml, prefixo, f.filhos, fonte);
        }
        xml.endTag();
    }
}

// The children that descriptions share, read from the row alone.
namespace filho {
// The column's text as it is.
Filho<Linha> texto(const QString& elemento, const QString& coluna);
// The column as the court's code field: FormataCampoXml, `tamanho`
// characters.
Filho<Linha> campo(const QString& elemento, const QString& coluna, int tamanho);
// An amount: FormataValorXml of FormataDecimais(2), 16; NULL as zero.
Filho<Linha> valor(const QString& elemento, const QString& coluna);
// FormataDataXml; an empty element for NULL.
Filho<Linha> data(const QString& elemento, const QString& coluna);
// A number in its shortest decimal form (20, 12.5); NULL as 0.
Filho<Linha> numero(const QString& elemento, const QString& coluna);
// The same text in every element.
Filho<Linha> fixo(const QString& elemento, const QString& texto);
}  // namespace filho

}  // namespace vrx

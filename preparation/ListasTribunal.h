#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace vrx {

class ClientDataSet;

// What stands in for a court code list whose file is not in the
// court-tables folder.
enum class FaltaDaLista {
    Mensagem,  // the download message, an empty list
    Embutida,  // the built-in rows, then written as the file
    Vazia,     // an empty list, no message
};

struct CodigoTribunal {
    QString codigo;
    QString descricao;
};

// One court code list as the lookup knows it.
struct DescricaoLista {
    QString lista;
    QString arquivo;
    FaltaDaLista falta;
    QVector<CodigoTribunal> embutida = {};
};

extern const QString kArquivoSubElementos;

// The list a caller names by its `LISTA` text; nullptr for one not known.
const DescricaoLista* DescricaoDaLista(const QString& lista);

// The file of that name in the court-tables folder.
QString ArquivoDoTribunal(const QString& arquivo);

// Loads the list into `cds`: true when it holds the list, false when the
// file was missing and nothing stands in. A missing list with built-in
// rows is written as its file, so later openings read the file.
bool CarregaLista(ClientDataSet& cds, const DescricaoLista& descricao);

// A court list kept in memory by a relation screen to colour and check its
// codes: the file's rows by their key (the key fields' trimmed values,
// joined), in key order. A missing file leaves it empty and not loaded.
class CodigosTribunal {
public:
    // Reads `arquivo` of the court-tables folder when it is there.
    void carrega(const QString& arquivo, const QStringList& chave = {"CODIGO"});
    bool carregada() const { return carregada_; }
    bool contem(const QString& chave) const { return descricoes_.contains(chave); }
    QString descricao(const QString& chave) const { return descricoes_.value(chave); }
    // The first key, in key order, that begins with `prefixo`; empty for none.
    QString primeiroComecandoCom(const QString& prefixo) const;

private:
    bool carregada_ = false;
    QMap<QString, QString> descricoes_;
};

// Shows the message that asks for the court files' download.
void AvisaArquivoNaoEncontrado();

// Text matching of the lookups: `campo` trimmed begins with `texto`;
// `campo` trimmed and upper-cased contains `texto` upper-cased.
bool ComecaCom(const QString& campo, const QString& texto);
bool Contem(const QString& campo, const QString& texto);

}  // namespace vrx

/*
 * Supplies the court's code lists from XML files in a local folder, either into a dataset for
 * display or into a map of code to description for checks. Each list has its own answer to a
 * missing file: warn the user, stay silent, or build the list from the tables here and write the
 * file. The map loader never uses those tables and only records whether its file was there.
 */
#include "preparation/ListasTribunal.h"

#include <QFileInfo>

#include "common/Configuracao.h"
#include "platform/ClientDataSet.h"
#include "platform/MessageService.h"

namespace vrx {

const QString kArquivoSubElementos = "VRXQZ_SUBELEMDESP_2014.XML";

namespace {

// Rows from the second on also feed despesasExtra(), so a row added here appears among the expense
// codes as well.
const QVector<CodigoTribunal> kReceitasExtra = {
    {"10000010", "CONSIGNAÇÕES - INSS"},
    {"10000051", "Serviços da Dívida"},
    {"10000052", "Débitos de Tesouraria"},
    {"10000053", "Consignações - ISS"},
    {"10000054", "Consignações - IR"},
    {"10000055", "Consignações - Outras"},
    {"10000056", "Depósitos"},
    {"10000057", "Outras Operações"},
    {"10000058", "Transferência para o FMS"},
    {"10000059", "Transferência para o FMAS"},
    {"10000060", "Restos a Pagar - Saúde"},
    {"10000061", "Restos a Pagar - Educação (FUNDEB)"},
    {"10000062", "Restos a Pagar - Educação (Demais)"},
    {"10000063", "Restos a Pagar - Câmara Municipal"},
    {"10000064", "Restos a Pagar - Demais"},
    {"10000065", "Consignações - INSS (Saúde)"},
    {"10000066", "Consignações - INSS (FUNDEB 60%)"},
    {"10000067", "Consignações - INSS (Educação - demais)"},
    {"10000068", "Consignações - INSS (Câmara)"},
    {"10000069", "Consignações - INSS (Demais)"},
    {"10000070", "Consignações - Previdência Própria (Saúde)"},
    {"10000071", "Consignações - Previdência Própria (FUNDEB 60%)"},
    {"10000072", "Consignações - Previdência Própria (Educação - demais)"},
    {"10000073", "Consignações - Previdência Própria (Câmara)"},
    {"10000074", "Consignações - Previdência Própria (Demais)"},
    {"10000075", "Transferência para a Câmara"},
};

// The expense side repeats the revenue side's descriptions under codes
// 2000xxxx, with its own first and last rows.
QVector<CodigoTribunal> despesasExtra() {
    // The loop starts at 1 to skip the first revenue row, which this one replaces. Each later code
    // has its first digit changed: "10000051" gives "2" + "0000051", that is "20000051".
    QVector<CodigoTribunal> linhas = {{"20000010", "RESTOS A PAGAR"}};
    for (qsizetype i = 1; i < kReceitasExtra.size(); ++i)
        linhas.append(CodigoTribunal{"2" + kReceitasExtra[i].codigo.mid(1), kReceitasExtra[i].descricao});
    linhas.append(CodigoTribunal{"20000076", "Outras transferências"});
    return linhas;
}

const QVector<DescricaoLista>& listas() {
    // Built on the first call and kept until the program ends, which is what lets
    // DescricaoDaLista() return pointers into it.
    static const QVector<DescricaoLista> todas = {
        {.lista = "15", .arquivo = "VRXQZ_RECEITAORC_2015.XML", .falta = FaltaDaLista::Mensagem},
        {.lista = "11", .arquivo = "VRXQZ_RECEITAORC_2015.XML", .falta = FaltaDaLista::Mensagem},
        {.lista = "08",
         .arquivo = "VRXQZ_RECEITAEXT_2014.XML",
         .falta = FaltaDaLista::Embutida,
         .embutida = kReceitasExtra},
        {.lista = "03",
         .arquivo = "VRXQZ_DESPESAEXT_2013.XML",
         .falta = FaltaDaLista::Embutida,
         .embutida = despesasExtra()},
        {.lista = "01", .arquivo = "VRXQZ_FONTE_RECURSO_2014.XML", .falta = FaltaDaLista::Vazia},
    };
    return todas;
}

constexpr int kTamanhoTexto = 256;

void criaEmbutida(ClientDataSet& cds, const QVector<CodigoTribunal>& linhas) {
    cds.close();
    cds.clearFields();
    cds.addField("CODIGO", FieldType::FixedChar, kTamanhoTexto);
    cds.addField("DESCRICAO", FieldType::FixedChar, kTamanhoTexto);
    cds.createDataSet();
    for (const CodigoTribunal& linha : linhas) {
        cds.append();
        cds.fieldByName("CODIGO").setValue(linha.codigo);
        cds.fieldByName("DESCRICAO").setValue(linha.descricao);
        cds.post();
    }
    // Makes the appended rows the dataset's base data, so they are not written to the file as
    // pending inserts.
    cds.mergeChangeLog();
    cds.first();
}

}  // namespace

// Matches the list number exactly and returns null for an unknown one, so callers must test it.
// The pointer refers to the static table and must not be deleted.
const DescricaoLista* DescricaoDaLista(const QString& lista) {
    for (const DescricaoLista& d : listas())
        if (d.lista == lista) return &d;
    return nullptr;
}

QString ArquivoDoTribunal(const QString& arquivo) { return CaminhoLocal("TD", arquivo); }

// True means cds holds the list; false means it was left as it came in. A file on disk takes
// precedence over the built-in rows.
bool CarregaLista(ClientDataSet& cds, const DescricaoLista& descricao) {
    const QString arquivo = ArquivoDoTribunal(descricao.arquivo);
    if (QFileInfo::exists(arquivo)) {
        cds.loadFromFile(arquivo);
        return true;
    }
    switch (descricao.falta) {
    case FaltaDaLista::Mensagem:
        AvisaArquivoNaoEncontrado();
        return false;
    // Returns false like the case above but tells the user nothing, so the caller has to cope with
    // the absent list.
    case FaltaDaLista::Vazia:
        return false;
    case FaltaDaLista::Embutida:
        criaEmbutida(cds, descricao.embutida);
        // The next call finds this file and loads it, so later changes to the built-in rows do not
        // reach a machine that already has one.
        cds.saveToFile(arquivo);
        return true;
    }
    return false;
}

// The old entries go first, so a reload whose file is missing leaves an empty map and carregada_
// false. Users of the map test that flag to tell "code unknown" from "cannot check".
void CodigosTribunal::carrega(const QString& arquivo, const QStringList& chave) {
    descricoes_.clear();
    const QString caminho = ArquivoDoTribunal(arquivo);
    carregada_ = QFileInfo::exists(caminho);
    if (!carregada_) return;
    ClientDataSet lista;
    lista.loadFromFile(caminho);
    for (lista.first(); !lista.eof(); lista.next()) {
        QString valor;
        // Key fields are trimmed and joined in the order given, with no separator: ELEMENTO "30"
        // and SUB "001" become "30001". Lookups must build their key in the same way.
        for (const QString& campo : chave) valor += lista.fieldByName(campo).asString().trimmed();
        // When a key repeats, the first row's description is kept.
        if (!descricoes_.contains(valor))
            descricoes_.insert(valor, lista.fieldByName("DESCRICAO").asString().trimmed());
    }
}

// lowerBound() gives the first key not below the prefix, and keys sharing a prefix stand together,
// so one test is enough. With "30001" and "30002", prefix "3000" gives "30001" and prefix "31"
// gives a null string.
QString CodigosTribunal::primeiroComecandoCom(const QString& prefixo) const {
    const auto i = descricoes_.lowerBound(prefixo);
    return i != descricoes_.end() && i.key().startsWith(prefixo) ? i.key() : QString();
}

void AvisaArquivoNaoEncontrado() {
    messages().information(
        "Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares "
        "(Codlib)\r\rInstale a Atualização ",
        "ATENÇÃO");
}

// Case matters here, unlike in Contem() below. Both trim only the field, so spaces typed in texto
// count, and an empty texto matches any field.
bool ComecaCom(const QString& campo, const QString& texto) { return campo.trimmed().startsWith(texto); }

bool Contem(const QString& campo, const QString& texto) { return campo.trimmed().toUpper().contains(texto.toUpper()); }

}  // namespace vrx

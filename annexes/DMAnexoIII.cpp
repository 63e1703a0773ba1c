/*
 * Keeps four typed tables in memory, stores each as a packet and prints them as one report of
 * three sections. CARREGAR_XML comes first: it creates the packets the store lacks, then loads all
 * four. The methods that change the stored data do so inside a transaction and, once it succeeds,
 * load the tables again from the store. CdsBlocoC2 holds the payment rows of all agreements behind
 * a filter set from CdsBlocoC's current row, so code that adds, deletes or prints across
 * agreements lifts the filter first and calls FiltraParcelas when done.
 */
#include "annexes/DMAnexoIII.h"

#include <QRegularExpression>
#include <algorithm>

#include "annexes/ColunasAnexo.h"
#include "common/Configuracao.h"
#include "common/dm.h"
#include "export/udmGeral.h"
#include "platform/Connection.h"
#include "platform/DataErrors.h"
#include "platform/FieldValue.h"
#include "platform/MessageService.h"

namespace vrx {

const DescricaoAnexo kAnexoIII{"ANEXO III",
                               "Relação dos Valores Devidos e Recolhidos aos Regimes Próprios de Previdência Social",
                               PapelA4(QPageLayout::Landscape),
                               Assinaturas::AutoridadeContador,
                               false,
                               nullptr,
                               true};

namespace {

struct Campo {
    const char* nome;
    FieldType tipo;
    // Only the string fields give a length; the others carry 0.
    int tamanho;
};

constexpr FieldType kDinheiro = FieldType::Numeric;

// Shared by blocks A and B, so a change here alters both. A packet already in the store is not
// rebuilt by CARREGAR_XML when the list changes.
const std::vector<Campo> kCamposMensais = {
    {"MES", FieldType::String, 15}, {"VALOR", kDinheiro, 0},         {"ALIQ_PAT", kDinheiro, 0},
    {"ALIQ_SERV", kDinheiro, 0},    {"DEVIDO_PAT", kDinheiro, 0},    {"DEVIDO_SERV", kDinheiro, 0},
    {"RECEBIDO_PAT", kDinheiro, 0}, {"RECEBIDO_SERV", kDinheiro, 0}, {"RECEBER_PAT", kDinheiro, 0},
    {"RECEBER_SERV", kDinheiro, 0},
};
const std::vector<Campo> kCamposC = {
    {"ID", FieldType::Integer, 0},        {"TERMO", FieldType::String, 10},
    {"DATATERMO", FieldType::Date, 0},    {"TOTAL_PARCELAS", FieldType::Integer, 0},
    {"TOTAL_CONFESSADO", kDinheiro, 0},   {"TIPO_PARC", FieldType::String, 250},
    {"VENC_PARCELA", FieldType::Date, 0},
};
// ID_BLOCOD holds the ID of the block C agreement the payment row belongs to; the filter, the
// removal and the printed sub-detail all join on it.
const std::vector<Campo> kCamposC2 = {
    {"ID_BLOCOD", FieldType::Integer, 0}, {"MES", FieldType::String, 15},
    {"PARCELA", FieldType::Integer, 0},   {"VALOR", kDinheiro, 0},
    {"DATAVENC", FieldType::Date, 0},     {"VALOR_PAGO", kDinheiro, 0},
    {"DATAPAGTO", FieldType::Date, 0},    {"SALDO_RECEBER", kDinheiro, 0},
};

// The four blocks: the packet each is stored as, its fields, and whether
// it starts with a row per month.
enum Bloco { A, B, C, C2 };
struct DescricaoBloco {
    const char* arquivo;
    const std::vector<Campo>& campos;
    bool mensal;
};
// Indexed by Bloco, so the rows must stay in the order A, B, C, C2.
const DescricaoBloco kBlocos[] = {
    {"ANEXOIII_A_2014.XML", kCamposMensais, true},
    {"ANEXOIII_B_2014.XML", kCamposMensais, true},
    {"ANEXOIII_C_2014.XML", kCamposC, false},
    {"ANEXOIII_C2_2014.XML", kCamposC2, false},
};

const char* const kMeses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                              "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};

const char* const kCodigoUnico = "Digite um código único para o registro";
const char* const kCodigoExiste = "Código já existe! Digite um código único para o registro";
const char* const kPerguntaRemove =
    "Deseja realmente excluir este Parcelamento de Dívida e suas Discriminações de Pagamentos?";
const char* const kPerguntaExclui = "Deseja realmente excluir todos os dados?";

// A null field counts as zero, so amounts left blank can still enter the calculations.
Decimal valor(ClientDataSet& ds, const char* campo) {
    const Field& f = ds.fieldByName(campo);
    return f.isNull() ? Decimal() : f.asDecimal();
}

// A percentage of an amount, in cents.
Decimal percentual(const Decimal& base, const Decimal& aliquota) {
    // The product is computed in double and brought back to two decimals: 1234.56 at 11 gives
    // 135.8016, kept as 135.80.
    return Decimal::fromDouble(base.toDouble() * aliquota.toDouble() / 100, 2);
}

// A date edit's text: none when it holds no digit (blank, or only its
// mask); an invalid QDate when its digits make no date.
QVariant dataDigitada(const QString& texto) {
    if (!texto.contains(QRegularExpression("[0-9]"))) return {};
    return QDate::fromString(texto.trimmed(), "dd/MM/yyyy");
}

// An empty variant means no date was typed and is accepted, so both dates of an agreement may stay
// blank.
bool dataInvalida(const QVariant& data) { return !data.isNull() && !data.toDate().isValid(); }

// --- print -----------------------------------------------------------------

const ReportFont kTexto{7};
const ReportFont kNegrito{7, true};
// The headings of the ten monthly columns fill their width: a size smaller.
const ReportFont kTituloMensal{6.5, true};
const char* const kData = "dd/mm/yyyy";

constexpr qreal kM = 26.8;  // width of an amount
// Left edge of amount column i, with 0.2 mm between columns: em(0) is 30 and em(8) is 246, so the
// last column ends at 272.8 mm. Widening kM moves that edge by nine times the change.
qreal em(int i) { return 30 + (kM + 0.2) * i; }

// The rates print on each month but have no total: a sum of rates means nothing.
const ColunaAnexo kColunasMensais[] = {
    {"mes", 0, 28, {"Competência"}, "MES"},
    {"valor", em(0), kM, {"Base de", "cálculo R$"}, "VALOR", kMascaraValor, Qt::AlignRight, true},
    {"aliqPat", em(1), kM, {"Alíquota %", "Patronal"}, "ALIQ_PAT", kMascaraValor, Qt::AlignRight},
    {"aliqServ", em(2), kM, {"Alíquota %", "Servidor"}, "ALIQ_SERV", kMascaraValor, Qt::AlignRight},
    {"devidoPat", em(3), kM, {"Valor Devido R$", "Patronal"}, "DEVIDO_PAT", kMascaraValor, Qt::AlignRight, true},
    {"devidoServ", em(4), kM, {"Valor Devido R$", "Servidor"}, "DEVIDO_SERV", kMascaraValor, Qt::AlignRight, true},
    {"recebidoPat", em(5), kM, {"Valor Recebido R$", "Patronal"}, "RECEBIDO_PAT", kMascaraValor, Qt::AlignRight, true},
    {"recebidoServ",
     em(6),
     kM,
     {"Valor Recebido R$", "Servidor"},
     "RECEBIDO_SERV",
     kMascaraValor,
     Qt::AlignRight,
     true},
    {"receberPat", em(7), kM, {"Valor a Receber R$", "Patronal"}, "RECEBER_PAT", kMascaraValor, Qt::AlignRight, true},
    {"receberServ", em(8), kM, {"Valor a Receber R$", "Servidor"}, "RECEBER_SERV", kMascaraValor, Qt::AlignRight, true},
};

// No column here is marked as summed, and the section that prints them has no totals.
const ColunaAnexo kColunasParcelas[] = {
    {"competencia", 0, 35, {"Competência"}, "MES"},
    {"parcela", 40, 25, {"Nº da Parcela"}, "PARCELA"},
    {"valorParcela", 70, 32, {"Valor da Parcela"}, "VALOR", kMascaraValor, Qt::AlignRight},
    {"vencimento", 110, 32, {"Data do Vencimento"}, "DATAVENC", kData},
    {"valorPago", 147, 32, {"Valor Pago"}, "VALOR_PAGO", kMascaraValor, Qt::AlignRight},
    {"pagamento", 187, 32, {"Data do Pagamento"}, "DATAPAGTO", kData},
    {"saldoReceber", 224, 32, {"Saldo a Receber"}, "SALDO_RECEBER", kMascaraValor, Qt::AlignRight},
};

constexpr qreal kTopoSecao = ImpressaoAnexo::alturaCabecalho() + 1;

// The annex's header with the caption of the section below it.
ReportBand cabecalhoSecao(const ImpressaoAnexo& impressao, const char* titulo) {
    ReportBand band = impressao.cabecalho();
    band.add(ReportElement::label("tituloSecao", {0, kTopoSecao, impressao.largura(), 5}, titulo).withFont({9, true}));
    // Leaves 1 mm under the 5 mm caption. secaoMensal starts its column headings at this height.
    band.height = kTopoSecao + 6;
    return band;
}

ReportSection secaoMensal(const ImpressaoAnexo& impressao, const char* titulo, ReportDataSource* fonte) {
    const qreal w = impressao.largura();
    ReportSection secao;
    secao.pageHeader = cabecalhoSecao(impressao, titulo);
    // The header's present height is passed by value as the top of the headings, before
    // TitulosColunas enlarges that same band.
    TitulosColunas(secao.pageHeader, kColunasMensais, secao.pageHeader.height, w, kTituloMensal);
    secao.body.source = fonte;
    // Blank amounts print as zero, so a month nobody filled in shows zeros although its fields are
    // stored as null.
    secao.body.detail = DetalheColunas(kColunasMensais, kTexto, 5, true);
    secao.summary = impressao.assinaturas(TotaisColunas(kColunasMensais, "TOTAL", "total_", kNegrito));
    return secao;
}

// Prints each agreement's own data as the header of a group on ID, starting a new page for each
// group. The payment rows follow from the sub-detail that layout() attaches.
ReportGroup grupoParcelamento(qreal largura) {
    ReportGroup g;
    g.fieldName = "ID";
    g.newPage = true;
    ReportBand& h = g.header;
    const auto rotulo = [&h](const char* nome, qreal x, qreal y, qreal w, const char* texto) {
        h.add(ReportElement::label(nome, {x, y, w, 4}, texto).withFont(kNegrito));
    };
    rotulo("rotuloTermo", 0, 2, 20, "Nº Termo:");
    h.add(ReportElement::field("termo", {20, 2, 40, 4}, "TERMO").withFont(kTexto));
    rotulo("rotuloDataTermo", 65, 2, 28, "Data do acordo: ");
    h.add(ReportElement::field("dataTermo", {93, 2, 25, 4}, "DATATERMO", kData).withFont(kTexto));
    rotulo("rotuloConfessado", 125, 2, 38, "Valor Total Parcelado:");
    h.add(ReportElement::field("totalConfessado", {163, 2, 30, 4}, "TOTAL_CONFESSADO", kMascaraValor)
              .withFont(kTexto)
              .nullAsZero());
    rotulo("rotuloParcelas", 200, 2, 40, "Quantidade de Parcelas:");
    h.add(ReportElement::field("totalParcelas", {240, 2, 20, 4}, "TOTAL_PARCELAS").withFont(kTexto));
    rotulo("rotuloTipo", 0, 7, 52, "Tipo de Contribuição Parcelada:");
    // The text can reach 250 characters, so it takes the rest of the width and wraps.
    h.add(ReportElement::field("tipoParc", {52, 7, largura - 52, 4}, "TIPO_PARC").withFont(kTexto).wrap());
    h.height = 13;
    return g;
}

}  // namespace

// layout() reads impressao_ and takes the addresses of the four sources, so relatorio_ must stay
// declared after them in the class: members are built in declaration order.
TDMAnexoIII::TDMAnexoIII(ContextoAnexos& contexto, const IdentidadePortal& portal)
    : contexto_(contexto), impressao_(contexto, kAnexoIII, portal), relatorio_(layout()) {
    // Runs before each post to block A, including the month rows that criaVazio appends;
    // CalculaCampos leaves those alone because no amount is typed in them yet.
    CdsBlocoA.setBeforePost(CalculaCampos);
}

QString TDMAnexoIII::Arquivo(const char* nome) { return CaminhoLocal("D", nome); }

// Rebuilds the table from its description and discards whatever it held. The monthly blocks then
// receive twelve rows with only MES filled in; C and C2 stay empty.
void TDMAnexoIII::criaVazio(ClientDataSet& ds, int bloco) {
    const DescricaoBloco& d = kBlocos[bloco];
    ds.close();
    ds.clearFields();
    for (const Campo& c : d.campos) ds.addField(c.nome, c.tipo, c.tamanho, c.tipo == kDinheiro ? 2 : 0);
    ds.createDataSet();
    if (!d.mensal) return;
    for (const char* mes : kMeses) {
        ds.append();
        ds.fieldByName("MES").setValue(QString(mes));
        ds.post();
    }
}

// With mesmoVazio the table is written even when it has no rows. Without it an empty table is
// skipped and reported as success, leaving the packet in the store as it was.
bool TDMAnexoIII::guarda(ClientDataSet& ds, int bloco, bool mesmoVazio) {
    const QString arquivo = Arquivo(kBlocos[bloco].arquivo);
    // An empty table that is not stored is no failure.
    if (!mesmoVazio && ds.isEmpty()) return true;
    return mesmoVazio ? contexto_.udm.SAVE_XML_DB_VAZIO(ds, arquivo) : contexto_.dm.SAVE_XML_DB(ds, arquivo);
}

// Loading ends on the first row, so a caller that wants to stay on a given record has to locate it
// again.
void TDMAnexoIII::carrega(ClientDataSet& ds, int bloco) {
    contexto_.dm.LOAD_XML_DB(ds, Arquivo(kBlocos[bloco].arquivo));
    if (!ds.active()) ds.open();
    ds.first();
}

void TDMAnexoIII::CARREGAR_XML() {
    ClientDataSet* tabelas[] = {&CdsBlocoA, &CdsBlocoB, &CdsBlocoC, &CdsBlocoC2};
    for (int b : {A, B, C, C2}) {
        if (contexto_.dm.XML_DB_EXISTE(Arquivo(kBlocos[b].arquivo))) continue;
        criaVazio(*tabelas[b], b);
        // The monthly blocks already have their twelve rows here and take the ordinary save; C and
        // C2 are still empty and would be skipped without mesmoVazio.
        guarda(*tabelas[b], b, !kBlocos[b].mensal);
    }
    for (int b : {A, B, C, C2}) carrega(*tabelas[b], b);
    // Must follow the loading of both C and C2, since the filter is built from the row C now
    // stands on.
    FiltraParcelas();
}

void TDMAnexoIII::CalculaCampos(ClientDataSet& bloco) {
    // A month nothing was typed in stays empty.
    const char* digitados[] = {"VALOR", "ALIQ_PAT", "ALIQ_SERV", "RECEBIDO_PAT", "RECEBIDO_SERV"};
    if (std::all_of(std::begin(digitados), std::end(digitados),
                    [&bloco](const char* campo) { return bloco.fieldByName(campo).isNull(); }))
        return;
    // With VALOR 10000.00, ALIQ_PAT 11 and RECEBIDO_PAT 1000.00, DEVIDO_PAT becomes 1100.00 and
    // RECEBER_PAT 100.00. A base without a rate gives zero due, and receiving more than is due
    // makes the balance negative.
    const Decimal devidoPat = percentual(valor(bloco, "VALOR"), valor(bloco, "ALIQ_PAT"));
    const Decimal devidoServ = percentual(valor(bloco, "VALOR"), valor(bloco, "ALIQ_SERV"));
    bloco.fieldByName("DEVIDO_PAT").setValue(QVariant::fromValue(devidoPat));
    bloco.fieldByName("DEVIDO_SERV").setValue(QVariant::fromValue(devidoServ));
    bloco.fieldByName("RECEBER_PAT").setValue(QVariant::fromValue(devidoPat - valor(bloco, "RECEBIDO_PAT")));
    bloco.fieldByName("RECEBER_SERV").setValue(QVariant::fromValue(devidoServ - valor(bloco, "RECEBIDO_SERV")));
}

void TDMAnexoIII::FiltraParcelas() {
    if (!CdsBlocoC.active() || !CdsBlocoC2.active()) return;
    // Three cases: with no agreement the id is null and the filter hides all payment rows; a
    // current row whose ID is still blank leaves the previous filter in place; otherwise the rows
    // with that ID show.
    const QVariant id = CdsBlocoC.isEmpty() ? QVariant() : CdsBlocoC.fieldByName("ID").value();
    if (id.isNull() && !CdsBlocoC.isEmpty()) return;
    // The id is captured by value, so the filter does not follow CdsBlocoC by itself: call this
    // method again whenever its current row changes.
    CdsBlocoC2.setFilter([id](ClientDataSet& ds) { return !id.isNull() && ds.fieldByName("ID_BLOCOD").value() == id; });
    CdsBlocoC2.setFiltered(true);
}

bool TDMAnexoIII::Confirma() {
    // Edits in hand have to be posted before the tables are written, or they would be missing from
    // the packets. For block A that post also recalculates the derived amounts.
    for (ClientDataSet* ds : {&CdsBlocoA, &CdsBlocoB, &CdsBlocoC, &CdsBlocoC2}) ds->checkBrowseMode();
    TransactionScope transacao(contexto_.dm.Conexao);
    const bool gravou = guarda(CdsBlocoA, A, false) && guarda(CdsBlocoB, B, false) && guarda(CdsBlocoC, C, false) &&
                        guarda(CdsBlocoC2, C2, true);
    // The chain above stops at the first store that fails. Returning here skips the reload, which
    // would replace what the user typed with the stored state.
    if (!gravou) return false;
    transacao.commit();
    CARREGAR_XML();
    return true;
}

bool TDMAnexoIII::AdicionaParcelamento(const NovoParcelamento& novo) {
    // toInt gives 0 for blank or non-numeric text, so "", "abc", "0" and "-3" are all refused by
    // the one test below.
    const int id = novo.ID.trimmed().toInt();
    if (id <= 0) {
        messages().warning(kCodigoUnico, "Aviso");
        return false;
    }
    const QVariant dataTermo = dataDigitada(novo.DATATERMO);
    const QVariant vencimento = dataDigitada(novo.VENC_PARCELA);
    // Dates and amount are checked before any table is touched, so a refusal leaves no half-filled
    // agreement behind.
    for (const auto& [data, texto] : {std::pair{dataTermo, novo.DATATERMO}, std::pair{vencimento, novo.VENC_PARCELA}})
        if (dataInvalida(data)) {
            messages().warning("Data inválida: " + texto.trimmed(), "Aviso");
            return false;
        }
    QVariant confessado;
    try {
        confessado = typedAmount(novo.TOTAL_CONFESSADO, kCasasValor);
    } catch (const ConvertError&) {
        messages().warning(kValorInvalido);
        return false;
    }
    // The filter still belongs to the agreement that was current and would hide the rows appended
    // below. Each way out from here on has to set it again.
    CdsBlocoC2.setFiltered(false);
    if (CdsBlocoC.locate("ID", id)) {
        messages().warning(kCodigoExiste, "Aviso");
        // locate has moved CdsBlocoC to the agreement that already uses the code, so its payments
        // are the ones shown after the warning.
        FiltraParcelas();
        return false;
    }
    CdsBlocoC.append();
    CdsBlocoC.fieldByName("ID").setValue(id);
    CdsBlocoC.fieldByName("TERMO").setValue(novo.TERMO);
    CdsBlocoC.fieldByName("DATATERMO").setValue(dataTermo);
    CdsBlocoC.fieldByName("TOTAL_PARCELAS").setValue(novo.TOTAL_PARCELAS.trimmed());
    CdsBlocoC.fieldByName("TIPO_PARC").setValue(novo.TIPO_PARC);
    CdsBlocoC.fieldByName("TOTAL_CONFESSADO").setValue(confessado);
    CdsBlocoC.fieldByName("VENC_PARCELA").setValue(vencimento);
    CdsBlocoC.post();
    // One row per month whatever TOTAL_PARCELAS says; the number, amounts and dates of the
    // payments stay blank for the user to fill in.
    for (const char* mes : kMeses) {
        CdsBlocoC2.append();
        CdsBlocoC2.fieldByName("ID_BLOCOD").setValue(id);
        CdsBlocoC2.fieldByName("MES").setValue(QString(mes));
        CdsBlocoC2.post();
    }
    TransactionScope transacao(contexto_.dm.Conexao);
    // Both tables have rows at this point, so neither save can be skipped as empty.
    const bool gravou = guarda(CdsBlocoC, C, false) && guarda(CdsBlocoC2, C2, false);
    if (gravou)
        transacao.commit();
    else
        transacao.rollback();
    // Reloads on either outcome: after a rollback this drops the rows that were appended only in
    // memory.
    carrega(CdsBlocoC, C);
    carrega(CdsBlocoC2, C2);
    // The reload went back to the first row; return to the new agreement before the filter is
    // built from the current one.
    if (gravou) CdsBlocoC.locate("ID", id);
    FiltraParcelas();
    return gravou;
}

bool TDMAnexoIII::RemoveParcelamento() {
    if (CdsBlocoC.isEmpty() || !messages().confirm(kPerguntaRemove, "Aviso!", false)) return false;
    // Read before anything is deleted, because deleting the agreement changes which row is
    // current.
    const QVariant id = CdsBlocoC.fieldByName("ID").value();
    CdsBlocoC2.setFiltered(false);
    CdsBlocoC2.first();
    while (!CdsBlocoC2.eof()) {
        // After a deletion the following row becomes current, so the cursor advances only when the
        // row is kept; calling next() in both cases would skip rows.
        if (CdsBlocoC2.fieldByName("ID_BLOCOD").value() == id)
            CdsBlocoC2.deleteRecord();
        else
            CdsBlocoC2.next();
    }
    CdsBlocoC.deleteRecord();
    TransactionScope transacao(contexto_.dm.Conexao);
    // Stored even when empty: removing the only agreement leaves both tables without rows, and a
    // skipped save would bring the agreement back at the next load.
    const bool gravou = guarda(CdsBlocoC2, C2, true) && guarda(CdsBlocoC, C, true);
    if (gravou)
        transacao.commit();
    else
        transacao.rollback();
    // After a rollback this reload brings back the agreement and the payments already deleted in
    // memory.
    carrega(CdsBlocoC2, C2);
    carrega(CdsBlocoC, C);
    FiltraParcelas();
    return gravou;
}

bool TDMAnexoIII::Exclui() {
    if (!messages().confirm(kPerguntaExclui, "Aviso!", false)) return false;
    {
        // The inner block ends this transaction before CARREGAR_XML writes the new packets.
        TransactionScope transacao(contexto_.dm.Conexao);
        for (const DescricaoBloco& b : kBlocos) {
            const QString arquivo = Arquivo(b.arquivo);
            // A packet that is not in the store counts as deleted. The first deletion that fails
            // rolls back the earlier ones, and the tables in memory are left as they were.
            if (contexto_.dm.XML_DB_EXISTE(arquivo) && !contexto_.dm.XML_DB_DELETE(arquivo)) {
                transacao.rollback();
                messages().error("Não foi possível excluir os dados do Anexo III.");
                return false;
            }
        }
        transacao.commit();
    }
    CARREGAR_XML();
    return true;
}

// Builds three sections: the monthly tables of blocks A and B, then the agreements. The definition
// points at the source members and holds no rows, so the data is read when the report is printed.
ReportDefinition TDMAnexoIII::layout() {
    const qreal w = impressao_.largura();
    ReportSection parcelamentos;
    parcelamentos.pageHeader = cabecalhoSecao(impressao_, "RELAÇÃO DE PARCELAMENTOS EFETUADOS");
    parcelamentos.body.source = &ppBlocoC_;
    parcelamentos.body.groups = {grupoParcelamento(w)};
    ReportSubDetail pagamentos;
    // Matches each payment row to its agreement by ID, so printing does not depend on the filter
    // used on screen.
    pagamentos.masterFields = {"ID"};
    pagamentos.detailFields = {"ID_BLOCOD"};
    TitulosColunas(pagamentos.header, kColunasParcelas, 0, w, kNegrito);
    pagamentos.body.source = &ppBlocoC2_;
    pagamentos.body.detail = DetalheColunas(kColunasParcelas, kTexto, 5, true);
    parcelamentos.body.subDetails.push_back(std::move(pagamentos));
    parcelamentos.summary = impressao_.assinaturas();

    ReportDefinition def;
    def.page = kAnexoIII.papel;
    def.sections.push_back(
        secaoMensal(impressao_, "REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL (RPPS) - PLANO FINANCEIRO ", &ppBlocoA_));
    def.sections.push_back(
        secaoMensal(impressao_, "REGIME PRÓPRIO DE PREVIDÊNCIA SOCIAL (RPPS) - PLANO PREVIDENCIÁRIO", &ppBlocoB_));
    def.sections.push_back(std::move(parcelamentos));
    return def;
}

QString TDMAnexoIII::Imprime() {
    // Every payment row, in the order typed, under its agreement.
    const QString ordemC = CdsBlocoC.indexFieldNames();
    const QString ordemC2 = CdsBlocoC2.indexFieldNames();
    CdsBlocoC.setIndexFieldNames("ID");
    CdsBlocoC2.setIndexFieldNames({});
    // With the filter on, only the current agreement would print its payments.
    CdsBlocoC2.setFiltered(false);
    relatorio_.invalidate();
    const QString arquivo = impressao_.imprime(relatorio_);
    CdsBlocoC.setIndexFieldNames(ordemC);
    CdsBlocoC2.setIndexFieldNames(ordemC2);
    // Sets the screen's filter again from the row CdsBlocoC stands on after printing.
    FiltraParcelas();
    return arquivo;
}

}  // namespace vrx

/*
 * Checks the SQL condition that FiltroVinculacao builds for an expense category. Numbers 0 to 12
 * give one category, 13 joins the categories ticked in a check list, and 14 fills that list with
 * the captions. A second alias adds the carried-over records to the condition. The first tests
 * compare texts with a fake list, and the last one runs the conditions on a Firebird database to
 * see which records they find.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

#include "pcasp/FiltroVinculacao.h"
#include "pcasp/IPCASP.h"
#include "pcasp/PCASPError.h"
#include "tests/support/FixtureDatabases.h"
#include "tests/support/QStringPrinter.h"

using namespace vrx;

namespace {

// Stands in for the check list on screen. Ticks are held by index, apart from the captions, so a
// test sets them directly and clear() does not remove them.
class ListaFalsa : public CheckList {
public:
    QStringList itens;
    QSet<int> marcados;

    void clear() override { itens.clear(); }
    void addItem(const QString& caption) override { itens << caption; }
    int count() const override { return itens.size(); }
    bool isChecked(int index) const override { return marcados.contains(index); }
};

// The expected text of category 0, kept exactly, with its leading blank and mixed-case "or". In
// LIKE the underscore stands for one character, so '_.111%' takes "1.111.0000" whatever its first
// digit.
const QString kCreche =
    " ((A.CFPRO LIKE '12.365%' OR A.CFPRO LIKE '12.367%' or A.CFPRO LIKE '12.368%' or A.CFPRO LIKE '12.122%') AND "
    "(A.TIPO_ZENT IN ('CR')) AND ((A.FONTE_STN LIKE '_.111%') OR (A.FONTE_STN LIKE '_.001%' AND A.TIPO_MSC = "
    "'ED')))";
// The carried-over form takes the account from alias A but the classification from alias B, with
// CFPRO_ANT in place of CFPRO.
const QString kCrecheRestos =
    " ((A.BALCO LIKE '3211%') AND (B.CFPRO_ANT LIKE '12.365%' OR B.CFPRO_ANT LIKE '12.367%' or B.CFPRO_ANT LIKE "
    "'12.368%' or B.CFPRO_ANT LIKE '12.122%') AND (B.TIPO_ZENT IN ('CR')) AND ((B.FONTE_STN LIKE '_.111%') OR "
    "(B.FONTE_STN LIKE '_.001%' AND B.TIPO_MSC = 'ED')))";

}  // namespace

TEST(FiltroVinculacao, OneCategoryReadsTheCurrentAndTheCarriedOverRecord) {
    EXPECT_EQ(FiltroVinculacao("A", "", 0, nullptr), "(" + kCreche + ")");
    // Both forms share one outer pair of parentheses, so the OR cannot spill into conditions the
    // caller joins with AND.
    EXPECT_EQ(FiltroVinculacao("A", "B", 0, nullptr), "(" + kCreche + " OR " + kCrecheRestos + ")");
    // The carried-over part of the categories whose program is the
    // function reads the previous year's program instead.
    EXPECT_TRUE(FiltroVinculacao("A", "B", 3, nullptr).contains("(B.CFPRO_ANT LIKE '12%')"));
    EXPECT_TRUE(FiltroVinculacao("A", "B", 11, nullptr).contains("(B.CFPRO_ANT LIKE '10%')"));
    EXPECT_TRUE(FiltroVinculacao("A", "B", 12, nullptr).contains(" ((A.BALCO LIKE '3211%') AND ((B.fonte_stn"));
    // Numbers outside 0 to 14 give an empty text, not an error, so the caller must expect to have
    // no condition to paste.
    for (qint16 fora : {15, -1, 100}) EXPECT_EQ(FiltroVinculacao("A", "B", fora, nullptr), "") << fora;
}

TEST(FiltroVinculacao, TheListTakesTheThirteenCaptionsOnceAndGivesBackTheTickedOnes) {
    ListaFalsa lista;
    EXPECT_EQ(FiltroVinculacao("", "", 14, &lista), "");
    // The second call must clear the list before filling it, or there would be 26 captions.
    EXPECT_EQ(FiltroVinculacao("", "", 14, &lista), "");
    ASSERT_EQ(lista.itens.size(), 13);
    EXPECT_EQ(lista.itens.first(), "Ensino Infantil - Creche (R.Próprios-25%)");
    EXPECT_EQ(lista.itens[11], "Saúde Vínculado(100%)");
    EXPECT_EQ(lista.itens.last(), "Recurso não Vinculado");

    // With nothing ticked there is no condition at all, not even an empty pair of parentheses.
    EXPECT_EQ(FiltroVinculacao("A", "", 13, &lista), "");
    lista.marcados = {0, 10};
    const QString saude = FiltroVinculacao("A", "", 10, nullptr);
    // The ticked categories are joined by OR inside a single outer pair. The text of category 10
    // comes with its own pair, so mid() cuts the first and last characters before it is compared.
    EXPECT_EQ(FiltroVinculacao("A", "", 13, &lista), "(" + kCreche + " OR " + saude.mid(1, saude.size() - 2) + ")");
    EXPECT_EQ(FiltroVinculacao("A", "", 13, nullptr), "");
}

// The aliases become part of the SQL text, so one that is not a plain identifier is refused with
// an error. A carried-over alias without a current one is refused too, while two empty aliases
// just give an empty text.
TEST(FiltroVinculacao, RefusesAliasesThatAreNoIdentifiersAndCarriedOverWithoutCurrent) {
    const std::pair<const char*, const char*> casos[] = {
        {"", "B"}, {"A.B", ""}, {"A", "B) OR (1=1"}, {"A'", ""}, {"A", "B--"},
    };
    for (const auto& [alias, aliasRP] : casos)
        EXPECT_THROW(FiltroVinculacao(alias, aliasRP, 0, nullptr), PCASPError) << alias << " / " << aliasRP;
    EXPECT_EQ(FiltroVinculacao("", "", 0, nullptr), "");
    // Filling the list builds no condition, so it reads no alias.
    ListaFalsa lista;
    EXPECT_EQ(FiltroVinculacao("", "B", 14, &lista), "");
    EXPECT_EQ(lista.itens.size(), 13);
}

// Each category's condition run by Firebird over expense records, one
// record per category it must find, besides records no category takes.
TEST(FiltroVinculacao, EachCategorySelectsItsOwnRecordsOnFirebird) {
    // Text comparisons do not show whether the SQL is valid or finds the right rows, so here the
    // database decides.
    vrx::test::AccountingDatabase db;
    Connection& c = db.connection();
    c.execute(
        "CREATE TABLE DESPESA_VINCULADA (ID INTEGER NOT NULL PRIMARY KEY, BALCO VARCHAR(21), CFPRO VARCHAR(21), "
        "FUNCAO VARCHAR(2), CFPRO_ANT VARCHAR(21), TIPO_ZENT VARCHAR(2), FONTE_STN VARCHAR(20), TIPO_MSC VARCHAR(2))");
    c.close();
    const struct {
        int categoria;  // -1: none
        bool restos;    // found through the carried-over classification
        const char* balco;
        const char* cfpro;
        const char* funcao;
        const char* cfproAnt;
        const char* tipoZent;
        const char* fonte;
        const char* tipoMsc;
    } registros[] = {
        {0, false, "331110100", "12.365.0001.2001", "12", nullptr, "CR", "1.111.0000", nullptr},
        {1, false, "331110100", "12.367.0001.2001", "12", nullptr, "PE", "1.001.0000", "ED"},
        {2, false, "331110100", "12.361.0001.2001", "12", nullptr, nullptr, "1.001.0000", "ED"},
        {2, false, "331110100", "12.368.0001.2001", "12", nullptr, "EF", "1.111.0000", nullptr},
        {3, false, "331110100", "12.361.0001.2001", "12", nullptr, nullptr, "1.120.0000", nullptr},
        {4, false, "331110100", "12.365.0001.2001", "12", nullptr, "CR", "1.116.0060", nullptr},
        {5, false, "331110100", "12.122.0001.2001", "12", nullptr, "PE", "1.114.0000", nullptr},
        {6, false, "331110100", "12.122.0001.2001", "12", nullptr, "EF", "1.112.0000", nullptr},
        {7, false, "331110100", "12.365.0001.2001", "12", nullptr, "CR", "1.117.0040", nullptr},
        {8, false, "331110100", "12.367.0001.2001", "12", nullptr, "PE", "1.113.0000", nullptr},
        {9, false, "331110100", "12.366.0001.2001", "12", nullptr, nullptr, "1.115.0000", nullptr},
        {10, false, "331110100", "10.301.0001.2001", "10", nullptr, nullptr, "1.001.0000", "SD"},
        {11, false, "331110100", "10.302.0001.2001", "10", nullptr, nullptr, "1.214.0000", nullptr},
        {12, false, "331110100", "04.122.0001.2001", "04", nullptr, nullptr, "1.001.0000", nullptr},
        {-1, false, "331110100", "04.122.0001.2001", "04", nullptr, nullptr, "1.001.0000", "ED"},
        {-1, false, "331110100", "12.365.0001.2001", "12", nullptr, "EF", "1.111.0000", nullptr},
        {0, true, "321110100", nullptr, nullptr, "12.365.0001.2001", "CR", "1.111.0000", nullptr},
        {3, true, "321110100", nullptr, nullptr, "12.361.0001.2001", nullptr, "1.150.0000", nullptr},
        {11, true, "321110100", nullptr, nullptr, "10.301.0001.2001", nullptr, "1.212.0000", nullptr},
        {12, true, "321110100", nullptr, nullptr, nullptr, nullptr, "1.090.0000", nullptr},
        // Carried over, but not in the payables-carried-over account.
        {-1, false, "331110100", nullptr, nullptr, "12.365.0001.2001", "CR", "1.111.0000", nullptr},
    };
    // A null pointer becomes an empty QVariant, so the column is stored as NULL. A LIKE on NULL is
    // not true, which keeps carried-over rows out of conditions that read CFPRO.
    const auto valor = [](const char* v) { return v ? QVariant(QString(v)) : QVariant(); };
    // The index in the table is also the key in the database, so the ids found lead straight back
    // to the records.
    for (int id = 0; id < static_cast<int>(std::size(registros)); ++id) {
        const auto& r = registros[id];
        c.execute("INSERT INTO DESPESA_VINCULADA VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  {id, valor(r.balco), valor(r.cfpro), valor(r.funcao), valor(r.cfproAnt), valor(r.tipoZent),
                   valor(r.fonte), valor(r.tipoMsc)});
    }
    for (const bool comRestos : {false, true}) {
        for (qint16 categoria = 0; categoria <= 12; ++categoria) {
            SCOPED_TRACE(QString("categoria %1%2").arg(categoria).arg(comRestos ? " com restos" : "").toStdString());
            const QString filtro = FiltroVinculacao("A", comRestos ? "B" : "", categoria, nullptr);
            // The join puts each record next to itself, so A and B are the same row and the
            // condition can read current and carried-over columns through their own aliases.
            const SqlResult achados =
                c.query("SELECT A.ID FROM DESPESA_VINCULADA A JOIN DESPESA_VINCULADA B ON B.ID = A.ID WHERE " + filtro +
                        " ORDER BY A.ID");
            QList<int> ids, esperados;
            for (int i = 0; i < achados.rowCount(); ++i) ids << achados.value(i, 0).toInt();
            // Carried-over records are expected only when the second alias is given. The loop runs
            // in ascending order, as the query sorts, so the lists compare directly.
            for (int id = 0; id < static_cast<int>(std::size(registros)); ++id)
                if (registros[id].categoria == categoria && (comRestos || !registros[id].restos)) esperados << id;
            // Equality catches both a record that is missed and one that a category takes wrongly.
            EXPECT_EQ(ids, esperados);
        }
    }
}

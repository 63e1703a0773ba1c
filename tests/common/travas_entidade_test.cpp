#include <gtest/gtest.h>

#include <stdexcept>

#include "common/TravasEntidade.h"
#include "tests/support/FixtureDatabases.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TravasTeste.h"

using namespace vrx;

// Whatever the save does, in its own transaction or in the caller's, the
// locks end as they were and the save's writes stay only when it went
// through.
TEST(GravaSemTravas, TheLocksAreBackWhateverTheSaveDoes) {
    enum class Fim { Grava, Recusa, Falha };
    for (const bool doChamador : {false, true})
        for (const Fim fim : {Fim::Grava, Fim::Recusa, Fim::Falha}) {
            test::AccountingDatabase db;
            Connection& c = db.connection();
            test::InstalaTravas(c);
            c.execute("INSERT INTO TABEMPRESA (EMPRESA, NOME, TRAVA, TRAVADIARIO) VALUES (1, 'A', '10.01.2017', NULL)");
            c.execute("INSERT INTO TABEMPRESA (EMPRESA, NOME, TRAVA) VALUES (2, 'B', '11.01.2017')");
            if (doChamador) c.startTransaction();
            const auto grava = [&] {
                c.execute("UPDATE TABEMPRESA SET CODAUDESP = 7 WHERE EMPRESA = 1");
                if (fim == Fim::Falha) throw std::runtime_error("falhou");
                return fim == Fim::Recusa ? 1 : 0;
            };
            if (fim == Fim::Falha)
                EXPECT_THROW(GravaSemTravas(c, {1}, grava), std::runtime_error);
            else
                EXPECT_EQ(GravaSemTravas(c, {1}, grava), fim == Fim::Recusa ? 1 : 0);
            EXPECT_EQ(test::Travas(c, 1), "10.01.2017|-");
            EXPECT_EQ(test::Travas(c, 2), "11.01.2017|-");
            if (doChamador) c.commit();
            const QVariant codigo = c.query("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1").value(0, 0);
            // The caller's transaction keeps what the save wrote: the caller decides.
            EXPECT_EQ(codigo.isNull(), !doChamador && fim != Fim::Grava) << doChamador << int(fim);
            EXPECT_EQ(test::Travas(c, 1), "10.01.2017|-");
        }
}

/*
 * Checks who may save to the portal. Permission needs the portal switch on, a known user, the
 * right key and an S at position 20 of the user's permission string. Users are enciphered and
 * stored once, then each case sets the switch and asks again.
 */
#include <gtest/gtest.h>

#include "common/PermissaoUsuario.h"
#include "platform/DatabaseError.h"
#include "tests/support/FixtureDatabases.h"
#include "tests/support/PortalTables.h"

using namespace vrx;

namespace {

const QString kChave = "€ÇÑ";  // enciphers to bytes Windows-1252 leaves unassigned

// Permission strings: only position 20 matters.
const QString kSoPortal = QString(19, 'N') + "S";
// The reverse of kSoPortal: reading a neighbouring position by mistake would grant this user and
// refuse the other.
const QString kTudoMenosPortal = QString(19, 'S') + "N" + "SSSSS";

}  // namespace

TEST(PermiteSalvarPortal, PortalSwitchAndPermissionCharacter) {
    test::AccountingDatabase db;
    Connection& c = db.connection();
    test::addUser(c, kChave, "7", kSoPortal + "NNNNN");
    test::addUser(c, kChave, "8", kTudoMenosPortal);
    test::addUser(c, kChave, "9", QString(19, 'S'));  // one short of position 20

    struct Case {
        const char* transpWeb;
        const char* user;
        QString key;
        bool allowed;
    };
    const Case cases[] = {
        {"S", "7", kChave, true},   {"N", "7", kChave, false},  {"S", "8", kChave, false},
        {"S", "9", kChave, false},  {"S", "70", kChave, false},  // no such user
        {"S", "7", "outra", false},                              // the accounting system's key is another
        {"S", "7", "", false},                                   // key not configured
    };
    for (const Case& k : cases) {
        // The switch lives in the database and carries over between cases, so it is set before
        // each question.
        test::setPortalSwitch(c, k.transpWeb);
        EXPECT_EQ(PermiteSalvarPortal(c, k.user, k.key), k.allowed) << k.transpWeb << " user " << k.user;
    }
}

TEST(PermiteSalvarPortal, MissingUserTableMeansNoPermission) {
    test::AccountingDatabase db;
    test::setPortalSwitch(db.connection(), "S");
    db.connection().execute("DROP TABLE SENHA");
    EXPECT_FALSE(PermiteSalvarPortal(db.connection(), "7", kChave));
    // The same failure seen one level down: ChecaPermissaoUsuario lets the database error through,
    // and PermiteSalvarPortal turns it into a refusal.
    EXPECT_THROW(ChecaPermissaoUsuario(db.connection(), "7", kChave), DatabaseError);
}

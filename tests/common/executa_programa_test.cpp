#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "common/ExecutaPrograma.h"

using namespace vrx;

TEST(ExecutaPrograma, HandsEveryArgumentOverAsItIsWithoutAShell) {
    const QString touch = QStandardPaths::findExecutable("touch");
    ASSERT_FALSE(touch.isEmpty());
    QTemporaryDir dir;
    // A shell would split this name, run the command inside it and expand $HOME.
    const QString nome = dir.filePath("a b; touch x $(touch y) $HOME 'c\"");

    ASSERT_TRUE(ExecutaPrograma(touch, {nome}));

    // The program runs on its own: give it time to finish.
    QDeadlineTimer prazo(10000);
    while (!QFileInfo::exists(nome) && !prazo.hasExpired()) QThread::msleep(20);
    EXPECT_TRUE(QFileInfo::exists(nome));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(nome).fileName()});
}

TEST(ExecutaPrograma, AnswersFalseWhenTheProgramDoesNotStart) {
    QTemporaryDir dir;
    EXPECT_FALSE(ExecutaPrograma(dir.filePath("Tolvanix.exe")));
    EXPECT_FALSE(ExecutaPrograma(dir.path()));
}

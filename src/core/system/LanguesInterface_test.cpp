// LANGID lists, their list form, and the process list put in front of every thread's.
#include "core/Exception.h"
#include "core/system/LanguesInterface.h"
#include <gtest/gtest.h>
#include <thread>

TEST(LanguesInterface, ListesEtNoms)
{
    const QString liste = LangIdsVersListe({0x040C, 0x0409});
    // One NUL closes each entry and a last one closes the list.
    EXPECT_EQ(liste, QString("040C") + QChar(0) + "0409" + QChar(0) + QChar(0));
    EXPECT_EQ(LangIdsVersListe({}), QString(QChar(0)) + QChar(0));
    EXPECT_EQ(ListeVersLangIds(liste, 2), (QList<TLangId>{0x040C, 0x0409}));
    EXPECT_EQ(NomDeLangId(0x040C), "fr-FR");
    EXPECT_EQ(LangIdDeNom("de-DE"), 0x0407);
    EXPECT_EQ(NomDeLangId(0), "");
}

TEST(LanguesInterface, ProcessusEtThread)
{
    // Emptied because its entries would come before LC_ALL, which is meant to supply the French
    // identifiers expected below.
    qputenv("LANGUAGE", "");
    qputenv("LC_ALL", "fr_FR.UTF-8");
    DefinirLanguesInterfaceProcessus({0x0407});
    // Each identifier is followed by its low ten bits: 0x0407 gives 0x0007. Only four are
    // compared, as the environment could add more.
    EXPECT_EQ(GetLanguesInterfaceThread().mid(0, 4), (QList<TLangId>{0x0407, 0x0007, 0x040C, 0x000C}));
    DefinirLanguesInterfaceThread({0x0409});
    EXPECT_EQ(GetLanguesPropresThread(), (QList<TLangId>{0x0409}));
    EXPECT_EQ(GetNomsLanguesInterfaceThread().mid(0, 4), (QStringList{"en-US", "en", "de-DE", "de"}));
    // Another thread sees the process list, not this thread's own.
    QList<TLangId> ailleurs;
    std::thread([&] { ailleurs = GetLanguesInterfaceThread(); }).join();
    EXPECT_EQ(ailleurs.value(0), 0x0407);
    EXPECT_THROW(DefinirLanguesInterfaceThread({0x7FFF}), Exception);
    // Both lists outlive the test, so they are emptied for the tests that run after it.
    DefinirLanguesInterfaceThread({});
    DefinirLanguesInterfaceProcessus({});
}

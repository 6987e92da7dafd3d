// The trace window with a stand-in comparison program that records what it was given.
#include "diagnostics/EcranTrace.h"

#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "core/system/Registre.h"
#include "testing/MessageException.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Gives each test its own registry files, runtime folder and comparison program inside a temporary
// directory, so the user's real settings are neither read nor changed.
class EcranTrace : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DefinirCheminsRegistre(FDossier.filePath("u/registre.kv"), FDossier.filePath("m/registre.kv"));
        qputenv("XDG_RUNTIME_DIR", FDossier.filePath("run").toUtf8());
        QDir().mkpath(FDossier.filePath("run"));
        // A runtime directory must be reachable by its owner alone, and Qt checks this before it
        // uses the folder.
        QFile::setPermissions(FDossier.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // the stand-in: its arguments one a line, then the two files' bytes in hex
        FProgramme = FDossier.filePath("comparer.sh");
        QFile f(FProgramme);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The call is written to a temporary name and renamed at the end, so Appel, which waits
        // for appel.txt to exist, cannot read half of it. The files are $2 and $3 because
        // Configurer puts "-x" first.
        f.write("#!/bin/sh\nout=\"$(dirname \"$0\")/appel.txt\"\nfor a in \"$@\"; do echo \"$a\"; done > \"$out.tmp\"\n"
                "od -An -tx1 \"$2\" | tr -d ' \\n' >> \"$out.tmp\"; echo >> \"$out.tmp\"\n"
                "od -An -tx1 \"$3\" | tr -d ' \\n' >> \"$out.tmp\"; echo >> \"$out.tmp\"\nmv \"$out.tmp\" \"$out\"\n");
        // Closed before it is run: Linux refuses to execute a file that is still open for writing.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    void TearDown() override
    {
        DefinirCheminsRegistre({}, {});
        // The environment belongs to the whole process, so the variable would otherwise reach
        // later tests and point to a deleted folder.
        qunsetenv("XDG_RUNTIME_DIR");
    }
    void Configurer(const QString& AProgramme)
    {
        EcrireComparateurTraces({AProgramme, {QStringLiteral("-x"), QStringLiteral("%1"), QStringLiteral("%2")}});
    }
    // The windows opened meanwhile.
    static QList<TFicheTrace*> Fenetres()
    {
        QList<TFicheTrace*> r;
        // Hidden windows are skipped, which leaves out those that are closed but not yet deleted.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TFicheTrace*>(w); f && f->isVisible()) r.append(f);
        return r;
    }
    static void Fermer()
    {
        for (TFicheTrace* f : Fenetres()) f->close();
        // Closing only schedules the deletion, and no event loop runs in the test, so the pending
        // deletions are carried out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QStringList Appel()
    {
        // The program runs in its own process, so its result is awaited for up to 10 seconds;
        // after that the list comes back empty and the comparison in the test fails.
        QElapsedTimer t;
        t.start();
        const QString chemin = FDossier.filePath("appel.txt");
        while (!QFile::exists(chemin) && t.elapsed() < 10000) QThread::msleep(20);
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    QTemporaryDir FDossier;
    QString FProgramme;
};

} // namespace

TEST_F(EcranTrace, QuandUneFenetreSOuvreEtCeQuElleOffre)
{
    Configurer(FProgramme);
    const RefPtr<IAfficheurTrace> afficheur(NewObject<TAfficheurTraceFicheTrace>(QStringLiteral("Serveur")));
    afficheur->Afficher("Base", "un", "ERREURS", true, 0);
    EXPECT_TRUE(Fenetres().isEmpty()) << "mode 0 only records";
    afficheur->Afficher("Base", "un", "ERREURS", true, 1);
    EXPECT_TRUE(Fenetres().isEmpty()) << "unchanged with the changed-only request";
    // Another key has no recorded text, so the window opens despite the changed-only request.
    afficheur->Afficher("Base", "deux", "AUTRE", true, 1);
    ASSERT_EQ(Fenetres().size(), 1);
    EXPECT_EQ(Fenetres()[0]->windowTitle(), "Serveur");
    // isHidden() tells whether the button itself was hidden, whatever the state of its parents.
    EXPECT_TRUE(Fenetres()[0]->BtnComparaisonTraces()->isHidden()) << "a first trace";
    Fermer();
    afficheur->Afficher("Base", "trois", "AUTRE", false, 1);
    ASSERT_EQ(Fenetres().size(), 1);
    EXPECT_TRUE(Fenetres()[0]->LabelTracesDifferentes()->isHidden()) << "without the changed-only request";
    Fermer();
    // Every call records its text, even without the changed-only request, so the previous text
    // here is "trois" and the comparison is offered.
    afficheur->Afficher("Base", "quatre", "AUTRE", true, 1);
    ASSERT_EQ(Fenetres().size(), 1);
    EXPECT_FALSE(Fenetres()[0]->LabelTracesDifferentes()->isHidden());
    EXPECT_FALSE(Fenetres()[0]->BtnComparaisonTraces()->isHidden());
    Fermer();
    // without a program neither is offered
    EcrireComparateurTraces({});
    // A new displayer is needed, since the first one keeps the program it read when it was
    // constructed.
    const RefPtr<IAfficheurTrace> sans(NewObject<TAfficheurTraceFicheTrace>(QStringLiteral("Serveur")));
    sans->Afficher("Base", "a", "K", true, 1);
    // The first window must go before the next text, otherwise two would be counted below.
    Fermer();
    sans->Afficher("Base", "b", "K", true, 1);
    ASSERT_EQ(Fenetres().size(), 1);
    EXPECT_TRUE(Fenetres()[0]->BtnComparaisonTraces()->isHidden());
    EXPECT_TRUE(Fenetres()[0]->LabelTracesDifferentes()->isHidden());
    // a modeless window closed is freed, the displayer goes on
    QPointer<TFicheTrace> fenetre(Fenetres()[0]);
    Fermer();
    EXPECT_TRUE(fenetre.isNull());
    sans->Afficher("Base", "c", "K", true, 1);
    EXPECT_EQ(Fenetres().size(), 1);
    Fermer();
}

TEST_F(EcranTrace, ComparerEcritDeuxFichiersPrivesEtLesEfface)
{
    Configurer(FProgramme);
    auto* fiche = CreerFiche<TFicheTrace>(nullptr, "T", "E");
    QPointer<TFicheTrace> garde(fiche);
    // The accented letter checks the encoding: it must reach the program as the two bytes c3 a9.
    fiche->AjouterTrace("nouvelle é");
    fiche->PreparerComparaison("ancienne", LireComparateurTraces());
    fiche->show();
    // The click runs ComparerTraces before it returns, so both names can be read on the next line.
    fiche->BtnComparaisonTraces()->click();
    const QStringList fichiers = fiche->FichiersComparaison();
    ASSERT_EQ(fichiers.size(), 2);
    for (const QString& f : fichiers) {
        EXPECT_TRUE(f.startsWith(FDossier.filePath("run") + "/Verificateur")) << f.toStdString();
        struct stat st{};
        ASSERT_EQ(stat(QFile::encodeName(f).constData(), &st), 0);
        // The mask drops the file type and keeps the permission bits, which must allow the owner
        // to read and write and nobody else.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << f.toStdString();
    }
    EXPECT_EQ(Appel(), (QStringList{"-x", fichiers[0], fichiers[1], "efbbbf616e6369656e6e65", "efbbbf6e6f7576656c6c6520c3a9"}))
        << "the old trace first, each with its byte-order mark";
    fiche->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(garde.isNull());
    for (const QString& f : fichiers) EXPECT_FALSE(QFile::exists(f)) << "gone with the window";

    // a program that cannot start
    auto* autre = CreerFiche<TFicheTrace>(nullptr, "T", "E");
    autre->AjouterTrace("x");
    autre->PreparerComparaison("y", {FDossier.filePath("absent"), {"%1", "%2"}});
    // Called directly and not through the button, so that the exception reaches MessageDe without
    // crossing Qt's signal code.
    const std::string message = MessageDe([&] { autre->ComparerTraces(); });
    EXPECT_NE(message.find("Impossible de lancer " + FDossier.filePath("absent").toStdString() + " ("), std::string::npos) << message;
    // This window was never shown or closed, so closeEvent does not free it; deleting it also
    // removes its two files.
    delete autre;
}

/*
 * Exercises the settings files on a real temporary folder and the object collection in memory. The
 * file tests write raw bytes through two small helpers, then call the stream manager and compare
 * both what it returns and what is left on disk. The collection test uses a declared class, an
 * undeclared one and an instantiator that counts its creations, so that finding an object can be
 * told apart from making it again.
 */
#include "sessions/types/PersonnalisationsUtilisateur.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The function returns void because ASSERT_TRUE needs it. A failed open leaves this helper only,
// not the calling test. The file is flushed and closed when f goes out of scope.
void EcrirePU(const QString& ANom, const QByteArray& AOctets)
{
    QDir().mkpath(QFileInfo(ANom).path());
    QFile f(ANom);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(AOctets);
}

// A file that cannot be opened reads as empty, so a comparison with non-empty bytes also proves
// that the file is there.
QByteArray LirePU(const QString& ANom)
{
    QFile f(ANom);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Records in a flag that Initialiser ran, which lets the test see that TrouverPU initialises what
// it creates.
class TColonnesEssai : public TPersonnalisationUtilisateur
{
    VW_CLASS(TColonnesEssai, TPersonnalisationUtilisateur)
public:
    explicit TColonnesEssai(const QString& ANom = QString())
        : TPersonnalisationUtilisateur(1, 0, ANom, TypeNaturePersistance::NP_Fichier) {}
    void Initialiser() override { Initialise = true; }
    bool Initialise = false;
};

// Left undeclared on purpose, to reach the paths for unknown classes. Its empty name also shows
// the fallback to the class name.
class TAutreEssai : public TPersonnalisationUtilisateur
{
    VW_CLASS(TAutreEssai, TPersonnalisationUtilisateur)
public:
    TAutreEssai() : TPersonnalisationUtilisateur(0, 0, QString(), TypeNaturePersistance::NP_Memoire) {}
};

// Counts the objects made, so that a second look-up of the same name can be shown to create
// nothing.
class TInstanciateurColonnesEssai : public TAvecInterfaces<TObjetInterfacable, IInstanciateurPU>
{
    VW_CLASS(TInstanciateurColonnesEssai, TObjetInterfacable)
public:
    TInstanciateurColonnesEssai() : inherited(true) {}
    TPersonnalisationUtilisateur* Instancier(const QString& ANom) override
    {
        ++Nombre;
        return NewObject<TColonnesEssai>(ANom);
    }
    int32_t Nombre = 0;
};

class TPersonnalisationsEssai : public TPersonnalisationsUtilisateurSimple
{
    VW_CLASS(TPersonnalisationsEssai, TPersonnalisationsUtilisateurSimple)
public:
    // This member is initialised during construction, and DeclarerPUs runs only from
    // AfterConstruction, so the instantiator already exists when it is declared.
    RefPtr<TInstanciateurColonnesEssai> Instanciateur{NewObject<TInstanciateurColonnesEssai>()};

protected:
    void DeclarerPUs() override { DeclarerPUMultiple(TColonnesEssai::StaticClass(), {}, Instanciateur.Get()); }
};

} // namespace

TEST(PersonnalisationsUtilisateur, FileNames)
{
    using G = TypeGenreUtilisateur;
    using P = TypeProduitVelloriaWorks;
    // An ordinary path: the extension goes and 42 becomes 0000002a.
    EXPECT_EQ(TGestionnaireFluxPersonnalisationsUtilisateur::NomFichierPersonnalisations(
                  QStringLiteral("/srv/Bases/Lycee.mrl"), G::GU_ServeurDonnees, 42, P::PVW_SCRIVO),
              QStringLiteral("/srv/Bases/Lycee/UTILISATEURS/01_0000002a_03.util"));
    // The leading space is trimmed but the inner one stays, and only ".mrl" is cut from the double
    // extension. The identifier fills all eight digits, in lower case.
    EXPECT_EQ(TGestionnaireFluxPersonnalisationsUtilisateur::NomFichierImporte(
                  QStringLiteral("/srv/Bases/ Lycee .v2.mrl"), G::GU_BaseUti, 0xABCDEF12u, P::PVW_CONSOLEHEBOKT),
              QStringLiteral("/srv/Bases/Lycee .v2/UTILISATEURS/00_abcdef12_10.imp"));
    // Neither folder nor extension gives a relative path. 255 fills both digits of the first key,
    // and 0x1000000 shows the single leading zero added to reach eight digits.
    EXPECT_EQ(TGestionnaireFluxPersonnalisationsUtilisateur::NomFichierPersonnalisations(
                  QStringLiteral("Lycee"), static_cast<G>(255), 0x1000000, P::PVW_MD),
              QStringLiteral("Lycee/UTILISATEURS/ff_01000000_04.util"));
}

TEST(PersonnalisationsUtilisateur, ReadMergesTheImportedFileUntilTheNextSave)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString base = dossier.filePath(QStringLiteral("Lycee.mrl"));
    const auto g = TypeGenreUtilisateur::GU_BaseUti;
    const auto p = TypeProduitVelloriaWorks::PVW_MD;
    using T = TGestionnaireFluxPersonnalisationsUtilisateur;
    // Both names come from the same keys, as the manager computes them itself, so the test writes
    // exactly where it will look.
    const QString util = T::NomFichierPersonnalisations(base, g, 7, p);
    const QString imp = T::NomFichierImporte(base, g, 7, p);
    T gestionnaire;

    // an imported file alone is ignored and left in place
    EcrirePU(imp, "IMPORT");
    EXPECT_TRUE(gestionnaire.RecupererFlux(base, g, 7, p).isEmpty());
    EXPECT_TRUE(QFile::exists(imp));

    EcrirePU(util, "REGLAGES");
    // The length 8 is given explicitly because the literal holds zero bytes, at which a plain C
    // string would stop. The byte 06 is the length of "IMPORT", low byte first.
    EXPECT_EQ(gestionnaire.RecupererFlux(base, g, 7, p),
              QByteArray("REGLAGES") + QByteArray("FimP\x06\0\0\0", 8) + QByteArray("IMPORT"));
    // read again until saved
    EXPECT_EQ(gestionnaire.RecupererFlux(base, g, 7, p).size(), 22);

    // Saving replaces the settings and removes the imported file, so the next read returns the 8
    // new bytes with no tag behind them.
    gestionnaire.SauverFlux("NOUVEAUX", base, g, 7, p);
    EXPECT_EQ(LirePU(util), QByteArray("NOUVEAUX"));
    EXPECT_FALSE(QFile::exists(imp));
    EXPECT_EQ(gestionnaire.RecupererFlux(base, g, 7, p), QByteArray("NOUVEAUX"));
    // the folder is made when missing
    gestionnaire.SauverFlux("X", base, g, 8, p);
    EXPECT_EQ(LirePU(T::NomFichierPersonnalisations(base, g, 8, p)), QByteArray("X"));
}

TEST(PersonnalisationsUtilisateur, FailedSaveKeepsTheImportedFile)
{
    QTemporaryDir dossier;
    ASSERT_TRUE(dossier.isValid());
    const QString base = dossier.filePath(QStringLiteral("Lycee.mrl"));
    const auto g = TypeGenreUtilisateur::GU_BaseUti;
    const auto p = TypeProduitVelloriaWorks::PVW_MD;
    using T = TGestionnaireFluxPersonnalisationsUtilisateur;
    const QString util = T::NomFichierPersonnalisations(base, g, 9, p);
    const QString imp = T::NomFichierImporte(base, g, 9, p);
    EcrirePU(util, "ANCIENS");
    EcrirePU(imp, "IMPORT");
    // the settings file's name is taken by a folder: the new settings cannot be put in place
    ASSERT_TRUE(QFile::remove(util));
    ASSERT_TRUE(QDir().mkpath(util));
    T gestionnaire;
    // The exception must come before the deletion step; the next check shows that the imported
    // bytes outlived the failed save.
    EXPECT_THROW(gestionnaire.SauverFlux("NOUVEAUX", base, g, 9, p), Exception);
    EXPECT_EQ(LirePU(imp), QByteArray("IMPORT"));
}

TEST(PersonnalisationsUtilisateur, NamedObjectsByClass)
{
    // The collection has declared TColonnesEssai by the time NewObject returns, so the look-ups
    // below can start at once.
    std::unique_ptr<TPersonnalisationsEssai, FreeObjectDeleter> c(NewObject<TPersonnalisationsEssai>());
    const TClass k = TColonnesEssai::StaticClass();
    TPersonnalisationUtilisateur* a = c->TrouverPU(k, {QStringLiteral("Utilisateurs")}, false, true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Nom(), QStringLiteral("Utilisateurs"));
    EXPECT_TRUE(static_cast<TColonnesEssai*>(a)->Initialise);
    // The second look-up returns the same pointer even though creation is allowed, and the counter
    // stays at 1.
    EXPECT_EQ(c->TrouverPU(k, {QStringLiteral("Utilisateurs")}, false, true), a);
    EXPECT_EQ(c->Instanciateur->Nombre, 1);
    EXPECT_EQ(c->TrouverPU(k, {QStringLiteral("Groupes"), QStringLiteral("Profils")}, false, true)->Nom(),
              QStringLiteral("Groupes/Profils"));

    // The different case makes it another name; being permissive without creating, the call
    // returns nil instead of raising.
    EXPECT_EQ(c->TrouverPU(k, {QStringLiteral("utilisateurs")}, true, false), nullptr);
    try {
        c->TrouverPU(k, {QStringLiteral("Absente")}, false, false);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Objet de classe TColonnesEssai et de nom Absente introuvable"));
    }
    // ACreer has no effect on an undeclared class: permissive gives nil, strict raises.
    EXPECT_EQ(c->TrouverPU(TAutreEssai::StaticClass(), {QStringLiteral("x")}, true, true), nullptr);
    EXPECT_THROW(c->TrouverPU(TAutreEssai::StaticClass(), {QStringLiteral("x")}, false, true), Exception);

    std::unique_ptr<TAutreEssai, FreeObjectDeleter> autre(NewObject<TAutreEssai>());
    EXPECT_EQ(autre->Nom(), QStringLiteral("TAutreEssai"));
    try {
        // The refusal happens before the list takes the object, so autre still owns it and frees
        // it once at the end of the test.
        c->AjouterPUMultiple(autre.get());
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Déclaration précoce obligatoire"));
    }
    // The duplicate is refused before its null instantiator is recorded, which the next check
    // confirms by finding the first one still in place.
    EXPECT_THROW(c->DeclarerPUMultiple(k, {}, nullptr), Exception);
    EXPECT_EQ(c->GetInstanciateurPU(k).Get(), static_cast<IInstanciateurPU*>(c->Instanciateur.Get()));

    autre->NotifierChangement();
    EXPECT_TRUE(autre->Modifie());
}

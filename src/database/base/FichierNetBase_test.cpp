// The base file: the layout written and read (older layouts too), the faults a reader meets,
// the map of a file and its rewriting, the choice of a formatter class, the file's naming and
// opening, locks, and what an interrupted save or append leaves.
#include "database/base/FichierNetBaseEssai_testsupport.h"
#include "core/Format.h"
#include "testing/MessageException.h"
#include "testing/OctetsBinaires.h"
#include "testing/TailleFichiersLimitee.h"
#include "security/ConstantesSecurite.h"
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace FichierBaseEssai {

using P = TypeProduitVelloriaWorks;
using G = TypeGenreElementSquelette;

QByteArray LireOctets(const QString& AChemin)
{
    QFile f(AChemin);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void EcrireOctets(const QString& AChemin, const QByteArray& AOctets)
{
    // Truncate matters when a shorter variant overwrites a longer one at the same path. The
    // destructor of f closes the file, which flushes the bytes before the caller opens it again. A
    // failed ASSERT leaves this helper only, not the calling test.
    QFile f(AChemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(AOctets);
}

QStringList Messages(IResultat* AResultat)
{
    QStringList l;
    // A null result, meaning nothing to report, gives an empty list. Otherwise the top message
    // comes first and the nested ones follow, so tests can check value(0) for the outer context
    // and contains() for the cause.
    if (!AResultat) return l;
    l << AResultat->GetMessage();
    for (const auto& r : AResultat->GetTousSousResultats()) l << r->GetMessage();
    return l;
}

// Every message of the result an exception of the family carries.
QStringList MessagesLecture(const std::function<void()>& AAction)
{
    // Returns the single text "(rien)" when AAction throws nothing, which sets it apart from an
    // exception that carries no result and gives an empty list. Exceptions outside the
    // EExceptionNet family are not caught here and fail the test through the framework.
    try {
        AAction();
    } catch (EExceptionNet& e) {
        return Messages(e.GetResultat().Get());
    }
    return {QStringLiteral("(rien)")};
}

QByteArray Chaine(const char* AUtf8)
{
    // A string is its length in bytes on 4 bytes, then the bytes with no terminating zero: "PARAM"
    // takes 4 + 5 = 9 bytes. strlen stops at the first zero byte, so AUtf8 cannot hold one.
    return Le32(int32_t(strlen(AUtf8))) + QByteArray(AUtf8);
}

QByteArray Version(std::initializer_list<uint32_t> ANumeros)
{
    QByteArray o = Le32(int32_t(ANumeros.size()));
    for (uint32_t n : ANumeros) o += Le32(int32_t(n));
    return o;
}

// The base header: count, flags, identifier.
QByteArray EnteteBase(int32_t ANombre, uint32_t AFlags, const QByteArray& AIdentifiant)
{
    QByteArray o = Le32(ANombre) + Le32(int32_t(AFlags)) + Octet(uint8_t(AIdentifiant.size())) + AIdentifiant;
    // Padding to a fixed 48 bytes leaves 39 after the count, the flags and the length byte (4 + 4
    // + 1 = 9). AIdentifiant must not be longer than that, or the header would exceed its size.
    return o + QByteArray(48 - o.size(), '\0');
}

QByteArray BlocDonnee(const char* ANom, const QList<int32_t>& AValeurs)
{
    // The size written before the content covers the element count and the values, so {1, 2, 3}
    // gives 4 + 3 * 4 = 16. For ALPHA the size field sits 8 + 9 + 26 = 43 bytes into the block,
    // after the tag, the name and the class name, each with its length.
    QByteArray contenu = Le32(int32_t(AValeurs.size()));
    for (int32_t v : AValeurs) contenu += Le32(v);
    return Chaine("DATA") + Chaine(ANom) + Chaine("TNetDonneeValeursEssai") + Le32(int32_t(contenu.size())) + contenu;
}

QByteArray BlocParametresVide()
{
    return Chaine("PARAM") + Le32(0);
}

// The old writer block: a short string of 256 bytes, then 4 numbers.
QByteArray BlocEcrivain(const QByteArray& ANom, std::initializer_list<uint32_t> ANumeros)
{
    QByteArray o = Octet(uint8_t(ANom.size())) + ANom;
    o += QByteArray(256 - o.size(), '\0');
    for (uint32_t n : ANumeros) o += Le32(int32_t(n));
    return o;
}

// A base with three items, its file in a folder of its own.
struct TEssai
{
    // Member order matters here: Fichier's initialiser needs the folder for its path and the three
    // items for its registration. Destruction runs backwards, so the file goes before the base
    // that owns its items, and the folder is removed last.
    QTemporaryDir Dossier;
    std::unique_ptr<TNetBaseFichierEssai, FreeObjectDeleter> Base{NewObject<TNetBaseFichierEssai>()};
    TNetDonneeValeursEssai* Alpha = Base->AjouterDonnee(QStringLiteral("ALPHA"));
    TNetDonneeValeursEssai* Beta = Base->AjouterDonnee(QStringLiteral("BETA"));
    TNetDonneeValeursEssai* Gamma = Base->AjouterDonnee(QStringLiteral("GAMMA"));
    std::unique_ptr<TFichierNetBase, FreeObjectDeleter> Fichier = CreerFichierEssai(Base.get(), Chemin());

    QString Chemin() const { return Dossier.filePath(QStringLiteral("essai.base")); }

    void Sauver()
    {
        // A closed file is opened again with its content, and Creer is used only when nothing
        // exists at the path yet; a file already open is saved through the same object. Both calls
        // return a null result on success.
        if (!Fichier->EstOuvert()) {
            const RefPtr<IResultat> r = Fichier->Existe() ? Fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureEcriture, false)
                                                          : Fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture);
            ASSERT_FALSE(r) << r->GetMessage().toStdString();
        }
        RefPtr<IResultat> r;
        Fichier->Ecrire(r, nullptr, 0, 0.0, false, false, false, nullptr, true);
        ASSERT_FALSE(r) << r->GetMessage().toStdString();
    }
    void Ajouter(TNetDonneeValeursEssai* ADonnee, std::initializer_list<int32_t> AValeurs, int32_t ALot = 0)
    {
        // The whole list goes in one EcrireCommandes call and so forms one batch, each command
        // announcing its size. The items in memory do not change: after Ajouter(Beta, {10, 11}),
        // Beta->Valeurs is still as it was, and only a reader sees the two values.
        QList<TypeCommandeSerialisee> l;
        for (int32_t v : AValeurs) l << SerialiserAjoutEssai(ADonnee, v, ALot, int32_t(AValeurs.size()));
        Fichier->EcrireCommandes(l);
    }
};

// A fresh base with the same items, read from AChemin.
struct TRelecture
{
    std::unique_ptr<TNetBaseFichierEssai, FreeObjectDeleter> Base{NewObject<TNetBaseFichierEssai>()};
    TNetDonneeValeursEssai* Alpha = Base->AjouterDonnee(QStringLiteral("ALPHA"));
    TNetDonneeValeursEssai* Beta = Base->AjouterDonnee(QStringLiteral("BETA"));
    TNetDonneeValeursEssai* Gamma = Base->AjouterDonnee(QStringLiteral("GAMMA"));
    std::unique_ptr<TFichierNetBase, FreeObjectDeleter> Fichier;
    RefPtr<IResultat> Resultat;

    explicit TRelecture(const QString& AChemin, bool ALire = true) : Fichier(CreerFichierEssai(Base.get(), AChemin))
    {
        // Opening read-only works while the writing TEssai still holds its file open. A test that
        // expects Lire to throw, or wants to reopen the file for writing first, passes ALire as
        // false and does the read itself.
        const RefPtr<IResultat> r = Fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureSeule, false);
        EXPECT_FALSE(r) << r->GetMessage().toStdString();
        if (ALire) Resultat = Fichier->Lire(0, nullptr, nullptr);
    }
};


TEST(FichierNetBase, AFileWeWriteStartsWithItsHeaderAndReadsBackWithItsCommands)
{
    TEssai e;
    e.Base->Identifiant = QStringLiteral("%1").arg(QString(45, QLatin1Char('x')));   // 45 characters
    e.Base->Flags = 2;
    e.Alpha->Valeurs = {1, 2, 3};
    e.Gamma->Valeurs = {-7};
    e.Sauver();
    e.Ajouter(e.Beta, {10, 11});
    e.Ajouter(e.Alpha, {4});

    const QByteArray o = LireOctets(e.Chemin());
    // The header is 104 bytes: 4 for the signature and layout version, three 4-byte numbers up to
    // 16, the version list up to 36, the 48-byte base header up to 84, a 16-byte marker up to 100
    // and a 4-byte zero. The identifier of 45 characters is cut to 38, which fills 9 + 38 = 47
    // bytes of the base header and leaves one zero. The tests that patch a file by offset depend
    // on this layout.
    const QByteArray attendu = QByteArray("\x00\x00\x01\x06", 4) + Le32(4) + Le32(2) + Le32(2) + Version({2024, 1, 5, 17}) +
                               EnteteBase(3, 2, QByteArray(38, 'x')) + ConstantesSecurite::CanaryChiffrement.ToBytes() +
                               Le32(0) + BlocParametresVide() + BlocDonnee("ALPHA", {1, 2, 3});
    EXPECT_EQ(o.left(attendu.size()).toHex(), attendu.toHex());

    TRelecture r(e.Chemin());
    EXPECT_FALSE(r.Resultat);
    // The saved {1, 2, 3} come from the DATA block and 4 from the second batch: blocks are read
    // first, commands replayed on top.
    EXPECT_EQ(r.Alpha->Valeurs, QList<int32_t>({1, 2, 3, 4}));
    EXPECT_EQ(r.Beta->Valeurs, QList<int32_t>({10, 11}));
    EXPECT_EQ(r.Gamma->Valeurs, QList<int32_t>({-7}));
    EXPECT_EQ(r.Base->Identifiant, QString(38, QLatin1Char('x')));
    EXPECT_EQ(r.Base->Flags, 2u);
    EXPECT_EQ(r.Base->Produit, P::PVW_MD);
    EXPECT_EQ(r.Base->Pays, TypePaysDistribution::BELGIQUE);
    EXPECT_EQ(r.Base->VersionFichier, TypeVersion({2024, 1, 5, 17}));
    EXPECT_EQ(r.Base->FinsLectureParametres, 1);
    EXPECT_TRUE(r.Base->Etats & (1u << EtatsNetBase::RejeuCommandes));

    // a full save drops the commands into the DATA blocks
    e.Alpha->Valeurs = {9};
    e.Sauver();
    TRelecture r2(e.Chemin());
    EXPECT_EQ(r2.Alpha->Valeurs, QList<int32_t>({9}));
    // Beta's 10 and 11 existed only as commands. The save writes the empty list held in memory and
    // drops those commands, so commands have to be applied to the items before a save for their
    // effect to last.
    EXPECT_EQ(r2.Beta->Valeurs, QList<int32_t>());
}

TEST(FichierNetBase, HeaderFaultsAreRefusedWithTheirMessage)
{
    TEssai e;
    e.Alpha->Valeurs = {1};
    e.Sauver();
    e.Fichier->Fermer();
    const QByteArray bon = LireOctets(e.Chemin());
    const qsizetype finEntete = 104 + BlocParametresVide().size();
    struct TCas
    {
        const char* Nom;
        std::function<QByteArray(QByteArray)> Modifier;
        const char* Message;
    };
    // The offsets follow the written layout: 2 and 3 are the layout version, 90 lies inside the
    // marker (84 to 99), 16 to 35 hold the version list, 36 the item count, 44 the identifier's
    // length byte, 108 the P of PARAM after its 4-byte length, and 113 its size. The PARAM block
    // takes 13 bytes, so finEntete is 117 and ALPHA's DATA size is at 117 + 43 = 160. A size of 1
    // << 30 runs far past the end of this small file.
    const TCas cas[] = {
        {"version byte 2", [](QByteArray o) { o[2] = 2; return o; }, "Erreur lecture Entete Signature inconnue"},
        {"sub-version 7", [](QByteArray o) { o[3] = 7; return o; }, "Erreur lecture Entete Signature inconnue"},
        {"marker", [](QByteArray o) { o[90] = char(o[90] ^ 1); return o; }, "Canary bloc chiffrement non vérifié"},
        {"3 numbers", [&](QByteArray o) { return o.left(16) + Version({2024, 1, 5}) + o.mid(36); },
         "Erreur lecture Entete version non raisonnable"},
        {"year 2100", [&](QByteArray o) { return o.left(16) + Version({2100, 1, 5, 17}) + o.mid(36); },
         "Erreur lecture Entete version non raisonnable"},
        {"identifier length 255", [](QByteArray o) { o[44] = char(255); return o; }, "Identifiant de base trop long (255)"},
        {"5 items announced", [](QByteArray o) { o.replace(36, 4, Le32(5)); return o; },
         "Nombre de tables lues inférieur au nombre de tables écrites"},
        {"no PARAM", [](QByteArray o) { o[108] = 'X'; return o; }, "Signature parametres incorrecte"},
        {"PARAM size past the end", [&](QByteArray o) { o.replace(113, 4, Le32(1 << 30)); return o; },
         "Problème taille lue et écrite"},
        {"DATA size past the end", [&](QByteArray o) { o.replace(finEntete + 8 + 9 + 26, 4, Le32(1 << 30)); return o; },
         "Différence de taille écrite et lue de la netdonnee ALPHA"},
        {"cut in the header", [](QByteArray o) { return o.left(60); }, "Erreur de lecture du flux"},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        EcrireOctets(e.Chemin(), c.Modifier(bon));
        TRelecture r(e.Chemin(), false);
        const QStringList m = MessagesLecture([&] { r.Fichier->Lire(0, nullptr, nullptr); });
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.Message))) << m.join(QStringLiteral(" | ")).toStdString();
        // the header's own result comes under the file's context
        EXPECT_EQ(m.value(0), QStringLiteral("TNetFichier.Lire : Erreur de lecture %1").arg(e.Chemin()));
    }
}

TEST(FichierNetBase, AnUnknownItemIsSkippedAndReportedAndTheNextOnesAreRead)
{
    TEssai e;
    e.Alpha->Valeurs = {1};
    e.Beta->Valeurs = {2};
    e.Gamma->Valeurs = {3};
    e.Sauver();
    e.Ajouter(e.Gamma, {4});
    e.Fichier->Fermer();

    // This base lacks BETA, so GetNetDonnee returns null for it when its DATA block is met. The
    // size stored in that block lets the reader go on to GAMMA, whose command is replayed as well.
    // The unknown item yields a warning in the returned result, not an exception.
    std::unique_ptr<TNetBaseFichierEssai, FreeObjectDeleter> base(NewObject<TNetBaseFichierEssai>());
    auto* alpha = base->AjouterDonnee(QStringLiteral("ALPHA"));
    auto* gamma = base->AjouterDonnee(QStringLiteral("GAMMA"));
    auto fichier = CreerFichierEssai(base.get(), e.Chemin());
    ASSERT_FALSE(fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureSeule, false));
    QStringList classes;
    const RefPtr<IResultat> r = fichier->Lire(0, &classes, nullptr);
    EXPECT_EQ(alpha->Valeurs, QList<int32_t>({1}));
    EXPECT_EQ(gamma->Valeurs, QList<int32_t>({3, 4}));
    ASSERT_TRUE(r);
    EXPECT_TRUE(Messages(r.Get()).contains(
        QStringLiteral("La netdonnee BETA est écrite dans le fichier mais n'est plus connue (peut-être normal)")));
}

TEST(FichierNetBase, OlderLayoutsAreRead)
{
    struct TCas
    {
        const char* Nom;
        QByteArray Octets;
        P Produit;
        TypePaysDistribution Pays;
        QString Identifiant;
    };
    const QByteArray donnees = BlocParametresVide() + BlocDonnee("ALPHA", {5, 6});
    // The explicit length 4 is needed because the prefix holds zero bytes that would end a C
    // string. 1.0 stores a writer block and the count; 1.1 adds the identifier in a 44-byte header
    // without flags (4 + 1 + 39); 1.2 has the 48-byte header. 1.3 replaces the writer's name with
    // a number, 1.4 adds two more numbers, and 1.5 two length-prefixed byte strings. Layouts that
    // store no country are expected to give FRANCE, and an unknown writer name PVW_NONASSIGNE.
    const TCas cas[] = {
        {"1.0 meridal", QByteArray("\0\0\x01\x00", 4) + BlocEcrivain("meridal", {2019, 2, 0, 1}) + Le32(1) + donnees, P::PVW_MD,
         TypePaysDistribution::FRANCE, QString()},
        {"1.0 ApplicationCSTest", QByteArray("\0\0\x01\x00", 4) + BlocEcrivain("ApplicationCSTest", {2019, 2, 0, 1}) + Le32(1) + donnees,
         P::PVW_CSTEST, TypePaysDistribution::FRANCE, QString()},
        {"1.1", QByteArray("\0\0\x01\x01", 4) + BlocEcrivain("SCRIVO", {2019, 2, 0, 1}) + (Le32(1) + Octet(5) + "ID-11" + QByteArray(44, '\0')).left(44) + donnees,
         P::PVW_SCRIVO, TypePaysDistribution::FRANCE, QStringLiteral("ID-11")},
        {"1.2", QByteArray("\0\0\x01\x02", 4) + BlocEcrivain("autre", {2019, 2, 0, 1}) + EnteteBase(1, 1, "ID-12") + donnees,
         P::PVW_NONASSIGNE, TypePaysDistribution::FRANCE, QStringLiteral("ID-12")},
        {"1.3", QByteArray("\0\0\x01\x03", 4) + Le32(2) + Version({2020, 1, 0, 0}) + EnteteBase(1, 0, "ID-13") + donnees, P::PVW_OKT,
         TypePaysDistribution::FRANCE, QStringLiteral("ID-13")},
        {"1.4", QByteArray("\0\0\x01\x04", 4) + Le32(4) + Le32(1) + Le32(3) + Version({2021, 1, 0, 0}) + EnteteBase(1, 0, "ID-14") + donnees,
         P::PVW_MD, TypePaysDistribution::SUISSE, QStringLiteral("ID-14")},
        {"1.5", QByteArray("\0\0\x01\x05", 4) + Le32(4) + Le32(1) + Le32(3) + Version({2021, 1, 0, 0}) + EnteteBase(1, 0, "ID-15") +
                    Le32(3) + "abc" + Le32(2) + "iv" + donnees,
         P::PVW_MD, TypePaysDistribution::SUISSE, QStringLiteral("ID-15")},
    };
    QTemporaryDir dossier;
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const QString chemin = dossier.filePath(QStringLiteral("ancienne.base"));
        EcrireOctets(chemin, c.Octets);
        TRelecture r(chemin);
        EXPECT_FALSE(r.Resultat) << Messages(r.Resultat.Get()).join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(r.Alpha->Valeurs, QList<int32_t>({5, 6}));
        EXPECT_EQ(r.Base->Produit, c.Produit);
        EXPECT_EQ(r.Base->Pays, c.Pays);
        EXPECT_EQ(r.Base->Identifiant, c.Identifiant);
    }
}

TEST(FichierNetBase, AnIncompleteLastCommandIsATornAppendDroppedByTheNextAppend)
{
    TEssai e;
    e.Alpha->Valeurs = {1};
    e.Sauver();
    e.Ajouter(e.Alpha, {2, 3});
    const int64_t avant = e.Fichier->GetTaille();
    e.Ajouter(e.Alpha, {4});
    e.Fichier->Fermer();
    const QByteArray complet = LireOctets(e.Chemin());
    // every cut inside the last block reads as the file before it, with a warning
    for (int64_t coupe = avant + 1; coupe < complet.size(); ++coupe) {
        SCOPED_TRACE(coupe);
        EcrireOctets(e.Chemin(), complet.left(coupe));
        // The torn batch is reported through the result and its position, not by an exception. The
        // loop starts at avant + 1 because a cut exactly at avant leaves a complete file with
        // nothing to warn about.
        TRelecture r(e.Chemin());
        EXPECT_EQ(r.Alpha->Valeurs, QList<int32_t>({1, 2, 3}));
        ASSERT_TRUE(r.Resultat);
        EXPECT_EQ(r.Fichier->PositionCommandeIncomplete(), avant);
    }
    // appending after the cut starts where the last whole block ends
    EcrireOctets(e.Chemin(), complet.left(avant + 5));
    {
        TRelecture r(e.Chemin(), false);
        r.Fichier->Fermer();
        ASSERT_FALSE(r.Fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureEcriture, false));
        r.Fichier->Lire(0, nullptr, nullptr);
        r.Fichier->EcrireCommandes({SerialiserAjoutEssai(r.Alpha, 5)});
        // The append overwrites the 5 torn bytes from avant on. A command carrying 5 is as long as
        // the one carrying 4, and both are batches of one, so the file returns to its full former
        // size; appending after the torn bytes would make it 5 bytes longer.
        EXPECT_EQ(r.Fichier->GetTaille(), complet.size());
    }
    TRelecture r(e.Chemin());
    EXPECT_FALSE(r.Resultat);
    EXPECT_EQ(r.Alpha->Valeurs, QList<int32_t>({1, 2, 3, 5}));
}

// Every appended batch is framed: a file cut anywhere inside a batch (its frame, a boundary
// between two of its blocks, a boundary between its 1 MiB pieces) reads as the batches before
// it, never as part of it, and the next append takes the torn batch's place.
TEST(FichierNetBase, ABatchCutAnywhereReadsAsTheBatchesBeforeItNeverInPart)
{
    TEssai e;
    e.Alpha->Valeurs = {1};
    e.Sauver();
    e.Ajouter(e.Alpha, {2, 3});
    const int64_t debut = e.Fichier->GetTaille();
    constexpr int32_t nombre = 60000;
    // All 60000 commands are copies of one serialised command of batch 3, so each has the same
    // length and n whole commands end at 15 + n * bloc bytes into the batch.
    const TypeCommandeSerialisee une = SerialiserAjoutEssai(e.Alpha, 9, 3, nombre);
    e.Fichier->EcrireCommandes(QList<TypeCommandeSerialisee>(nombre, une));
    e.Fichier->Fermer();
    const QByteArray complet = LireOctets(e.Chemin());
    const int64_t bloc = une.Flux.size();
    ASSERT_GT(complet.size() - debut, 2 * 1048576);
    // The frame takes 15 bytes. The cuts fall one byte into it, one byte before its end, at its
    // end with no command behind it, after 1 and after 1000 whole commands, at the two piece
    // limits, before the last command and one byte short of the end. Cuts on a command boundary
    // matter most: each remaining block is whole there, and only the frame shows that the batch is
    // not.
    const int64_t coupes[] = {debut + 1,           debut + 14,          debut + 15,         debut + 15 + bloc,
                              debut + 15 + 1000 * bloc, debut + 1048576, debut + 2 * 1048576, complet.size() - bloc,
                              complet.size() - 1};
    for (const int64_t coupe : coupes) {
        SCOPED_TRACE(coupe);
        EcrireOctets(e.Chemin(), complet.left(coupe));
        TRelecture r(e.Chemin());
        EXPECT_EQ(r.Alpha->Valeurs, QList<int32_t>({1, 2, 3}));
        EXPECT_EQ(r.Fichier->PositionCommandeIncomplete(), debut);
        EXPECT_TRUE(r.Resultat);
    }
    {
        TRelecture r(e.Chemin(), false);
        r.Fichier->Fermer();
        ASSERT_FALSE(r.Fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureEcriture, false));
        r.Fichier->Lire(0, nullptr, nullptr);
        r.Fichier->EcrireCommandes({SerialiserAjoutEssai(r.Alpha, 5)});
    }
    TRelecture r(e.Chemin());
    EXPECT_FALSE(r.Resultat);
    EXPECT_EQ(r.Alpha->Valeurs, QList<int32_t>({1, 2, 3, 5}));
    EcrireOctets(e.Chemin(), complet);
    TRelecture entier(e.Chemin());
    EXPECT_FALSE(entier.Resultat);
    EXPECT_EQ(entier.Alpha->Valeurs.size(), 3 + nombre);
}

// Four batches of three values, their starts.
struct TQuatreLots : TEssai
{
    // Debuts[i] is the offset of batch i + 1, taken as the file size just before its append. Alpha
    // is saved empty and batch n holds 10n, 10n + 1 and 10n + 2, so the values show which batches
    // a reader kept.
    std::vector<int64_t> Debuts;
    QByteArray Octets;
    TQuatreLots()
    {
        Sauver();
        for (int32_t lot = 1; lot <= 4; ++lot) {
            Debuts.push_back(Fichier->GetTaille());
            Ajouter(Alpha, {lot * 10, lot * 10 + 1, lot * 10 + 2}, lot);
        }
        Fichier->Fermer();
        Octets = LireOctets(Chemin());
    }
    QString MessageEndommage(int64_t APosition) const
    {
        return Format(QStringLiteral("%s : fichier endommagé à la position %d (bloc de commandes illisible)"),
                      {Chemin(), APosition});
    }
};

// A damaged block that valid batches follow is damage, not a torn tail: the read stops there
// with the file's name and the offset and leaves the file's bytes as they are; the repairing
// read keeps the batches before it, sets the rest aside in a dated copy and says so.
TEST(FichierNetBase, ADamagedBatchThatValidOnesFollowIsAnErrorAndTheRepairSetsTheRestAside)
{
    TQuatreLots e;
    const int64_t lot2 = e.Debuts[1];
    // Within a batch, the tag's letters start at offset 4, the batch size is at 7 and the check
    // value at 11; the first command block starts at 15, with its own size at 15 + 7. Each case
    // overwrites bytes of batch 2 with as many others, so the file keeps its length and batches 3
    // and 4 stay whole behind the damage.
    const struct
    {
        const char* Nom;
        int64_t Position;
        QByteArray Octets;
    } cas[] = {
        {"taille du lot au-delà du fichier", lot2 + 7, Le32(1 << 20)},
        {"taille du lot plus petite", lot2 + 7, Le32(20)},
        {"taille d'une commande du lot", lot2 + 15 + 7, Le32(5)},
        {"valeur de contrôle", lot2 + 11, Le32(0x1234567)},
        {"contenu d'une commande", lot2 + 15 + 30, QByteArray("\xff", 1)},
        {"étiquette du lot", lot2 + 4, QByteArray("X")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        QByteArray abime = e.Octets;
        abime.replace(qsizetype(c.Position), c.Octets.size(), c.Octets);
        ASSERT_NE(abime, e.Octets);
        EcrireOctets(e.Chemin(), abime);
        {
            TRelecture r(e.Chemin(), false);
            const QStringList m = MessagesLecture([&] { r.Fichier->Lire(0, nullptr, nullptr); });
            EXPECT_TRUE(m.contains(e.MessageEndommage(lot2))) << m.join(QLatin1Char('\n')).toStdString();
            // a read-write file is not cut back either, and an append goes after the valid batches
            r.Fichier->Fermer();
            ASSERT_FALSE(r.Fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureEcriture, false));
            EXPECT_EQ(MessagesLecture([&] { r.Fichier->Lire(0, nullptr, nullptr); }), m);
        }
        EXPECT_EQ(LireOctets(e.Chemin()), abime);

        TRelecture r(e.Chemin(), false);
        r.Fichier->Fermer();
        ASSERT_FALSE(r.Fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureEcriture, false));
        // Without this setting the read above threw; with it, on a file open for writing, Lire
        // repairs and returns its report as a result.
        r.Fichier->SetReparation(true);
        const RefPtr<IResultat> resultat = r.Fichier->Lire(0, nullptr, nullptr);
        EXPECT_EQ(r.Alpha->Valeurs, QList<int32_t>({10, 11, 12}));
        const QString copie = r.Fichier->CopieEndommagee();
        EXPECT_TRUE(copie.startsWith(e.Chemin() + QStringLiteral(".endommage-"))) << copie.toStdString();
        EXPECT_TRUE(Messages(resultat.Get())
                        .contains(Format(QStringLiteral("%s : fichier endommagé à la position %d ; les lots de commandes qui "
                                                        "précèdent sont gardés, la suite (%d octets) est mise de côté dans %s"),
                                         {e.Chemin(), lot2, int64_t(abime.size() - lot2), copie})));
        // The copy holds everything from the damaged batch on, including batches 3 and 4, which
        // are whole but not replayed, since applying them without batch 2 would give a state the
        // writer never had. The file itself then ends at lot2.
        EXPECT_EQ(LireOctets(copie), abime.mid(qsizetype(lot2)));
        EXPECT_EQ(QFileInfo(e.Chemin()).size(), lot2);
        // Appending after a repair puts the new batch directly behind batch 1, so the next reader
        // sees 10, 11, 12 and 99 with no warning.
        r.Fichier->EcrireCommandes({SerialiserAjoutEssai(r.Alpha, 99)});
        r.Fichier->Fermer();
        QFile::remove(copie);
        TRelecture apres(e.Chemin());
        EXPECT_FALSE(apres.Resultat);
        EXPECT_EQ(apres.Alpha->Valeurs, QList<int32_t>({10, 11, 12, 99}));
    }
    // a read-only file cannot be repaired: the error says so and nothing changes
    EcrireOctets(e.Chemin(), QByteArray(e.Octets).replace(qsizetype(lot2 + 7), 4, Le32(20)));
    TRelecture r(e.Chemin(), false);
    r.Fichier->SetReparation(true);
    const QStringList m = MessagesLecture([&] { r.Fichier->Lire(0, nullptr, nullptr); });
    EXPECT_TRUE(m.contains(QStringLiteral("Réparation impossible : le fichier est ouvert en lecture seule")))
        << m.join(QLatin1Char('\n')).toStdString();
}

// Files written before batches were framed hold bare CMD blocks: they read as before, a torn
// last block is dropped, a damaged block that whole blocks follow is damage, and a batch
// appended to such a file is framed.
TEST(FichierNetBase, FilesOfBareCommandBlocksReadAsBefore)
{
    TQuatreLots e;
    QByteArray ancien = e.Octets;
    std::vector<int64_t> debuts;
    // Without frames, each batch moves back by the 15 bytes of every frame before it: batch 1
    // stays, batch 2 starts 15 bytes earlier and batch 4 starts 45 bytes earlier.
    for (size_t i = 0; i < e.Debuts.size(); ++i) debuts.push_back(e.Debuts[i] - 15 * int64_t(i));
    // Goes from the last frame to the first, because removing an early one would shift the later
    // offsets in Debuts. The condition compares before it decrements, so the unsigned index runs
    // from 3 down to 0 without wrapping.
    for (size_t i = e.Debuts.size(); i-- > 0;) ancien.remove(qsizetype(e.Debuts[i]), 15);
    const QList<int32_t> tout{10, 11, 12, 20, 21, 22, 30, 31, 32, 40, 41, 42};
    const struct
    {
        const char* Nom;
        QByteArray Octets;
        QList<int32_t> Valeurs;
        int64_t Incomplete;
        // At most one of the two positions is set; -1 means the case expects none. A case with a
        // damage position expects an exception, so its Valeurs stay unused.
        int64_t Endommage;
    } cas[] = {
        {"entier", ancien, tout, -1, -1},
        {"dernier bloc coupé", ancien.left(ancien.size() - 5), tout.mid(0, 11), ancien.size() - (ancien.size() - debuts[3]) / 3, -1},
        {"taille d'un bloc du milieu", QByteArray(ancien).replace(qsizetype(debuts[1] + 7), 4, Le32(1 << 20)), {}, -1, debuts[1]},
    };
    // In the cut case the last command loses 5 bytes. The final batch is three blocks of equal
    // length, so a third of its span gives the length of one block, and subtracting it from the
    // full size gives the start of the torn one. The eleven values before it are kept, as bare
    // blocks have no frame telling that 40, 41 and 42 belong together.
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        EcrireOctets(e.Chemin(), c.Octets);
        TRelecture r(e.Chemin(), false);
        const QStringList m = MessagesLecture([&] { r.Fichier->Lire(0, nullptr, nullptr); });
        if (c.Endommage >= 0) {
            EXPECT_TRUE(m.contains(e.MessageEndommage(c.Endommage))) << m.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        EXPECT_EQ(m, QStringList{QStringLiteral("(rien)")});
        EXPECT_EQ(r.Alpha->Valeurs, c.Valeurs);
        EXPECT_EQ(r.Fichier->PositionCommandeIncomplete(), c.Incomplete);
        r.Fichier->Fermer();
        ASSERT_FALSE(r.Fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureEcriture, false));
        // LireDonnee assigns the saved list, so reading a second time into the same items replays
        // the commands from scratch and does not double the values.
        r.Fichier->Lire(0, nullptr, nullptr);
        r.Fichier->EcrireCommandes({SerialiserAjoutEssai(r.Alpha, 99), SerialiserAjoutEssai(r.Alpha, 98)});
        r.Fichier->Fermer();
        TRelecture apres(e.Chemin());
        EXPECT_FALSE(apres.Resultat);
        EXPECT_EQ(apres.Alpha->Valeurs, c.Valeurs + QList<int32_t>({99, 98}));
    }
}

TEST(FichierNetBase, AFailedAppendOrSaveLeavesTheLastCompleteState)
{
    TEssai e;
    e.Alpha->Valeurs = QList<int32_t>(1000, 7);
    e.Sauver();
    e.Ajouter(e.Alpha, {1});
    const QByteArray avant = LireOctets(e.Chemin());

    // a disk that fills up: the system refuses the bytes past a size
    RefPtr<IResultat> r;
    {
        // The file may grow by 20 bytes more, which is less than one framed command needs. The
        // save wants 5000 * 4 = 20000 bytes for its integers against the 4000 saved before, so it
        // fails as well. The block ends the limit before the append that follows, which has to
        // succeed.
        const TTailleFichiersLimitee plein(rlim_t(avant.size() + 20));
        ASSERT_TRUE(plein.Active);
        EXPECT_NE(MessageDe([&] { e.Ajouter(e.Alpha, {2, 3, 4}); }), "(rien)");
        e.Alpha->Valeurs = QList<int32_t>(5000, 8);
        EXPECT_NE(MessageDe([&] { e.Fichier->Ecrire(r, nullptr, 0, 0.0, false, false, false, nullptr, true); }), "(rien)");
    }
    ASSERT_TRUE(r);
    EXPECT_TRUE(Messages(r.Get()).contains(QStringLiteral("Taille écrite non valide")));

    EXPECT_EQ(LireOctets(e.Chemin()), avant);
    // Appending still works after the two failures. The reader finds 1002 values: the 1000 saved
    // sevens, then 1 and 5; nothing of {2, 3, 4} or of the 5000 eights remains.
    e.Ajouter(e.Alpha, {5});
    TRelecture relu(e.Chemin());
    EXPECT_EQ(relu.Alpha->Valeurs.size(), 1002);
    EXPECT_EQ(relu.Alpha->Valeurs.mid(1000), QList<int32_t>({1, 5}));
}

TEST(FichierNetBase, NotificationsFoundInAFileAreNeverDelivered)
{
    TEssai e;
    e.Sauver();
    TCommandeNotification no(e.Alpha);
    // The notification is written with its authorisation set, and still the item must see it as
    // not deliverable when it comes from a file.
    no.FAutorisations = TCommandeNotification::AutorisationNotificationCS;
    TBytesStream flux;
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> b(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
    std::unique_ptr<TNetFormatter, FreeObjectDeleter> f(ClasseFormatterEssai().CreerSur(b.get(), nullptr));
    f->EcrireCommande(&no);
    e.Fichier->EcrireCommandes({{flux.Bytes(), {TypeActionCommandeSerialisee::ACS_EcritureDansFichier}}});

    std::unique_ptr<TNetBaseFichierEssai, FreeObjectDeleter> base(NewObject<TNetBaseFichierEssai>());
    struct TDonneeNotifiee : TNetDonneeValeursEssai
    {
        using TNetDonneeValeursEssai::TNetDonneeValeursEssai;
        // Records Livrable() instead of calling Delivrer as the parent class does, so the test
        // sees the state in which the reader hands the command over.
        RefPtr<IResultat> ExecuterCommande(TCommandeModification* ACommande) override
        {
            if (auto* n = dynamic_cast<TCommandeNotification*>(ACommande)) Livrables << n->Livrable();
            return {};
        }
        QList<bool> Livrables;
    };
    auto* d = NewObject<TDonneeNotifiee>(QStringLiteral("ALPHA"));
    // AjouterDonnee would create the plain item class, so this one is put by hand into both maps,
    // and before CreerFichierEssai, which registers what Donnees holds at that moment. The base's
    // destructor frees it.
    base->Donnees.insert(d->Nom(), d);
    base->Contexte->SetObjet(d->Nom(), d);
    auto fichier = CreerFichierEssai(base.get(), e.Chemin());
    ASSERT_FALSE(fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureSeule, false));
    fichier->Lire(0, nullptr, nullptr);
    EXPECT_EQ(d->Livrables, QList<bool>({false}));
}

TEST(FichierNetBase, CommandsOnAConvertedBaseAreRefusedUnlessAccepted)
{
    TEssai e;
    e.Base->VersionEcriture = {2023, 4, 0, 9};
    e.Sauver();
    e.Ajouter(e.Alpha, {1});
    e.Fichier->Fermer();
    // The file is written as version 2023.4.0.9 and read by a base that writes 2024.1.0.0, which
    // makes it a converted one. Its single command is refused with an exception unless
    // AccepteConversion is set. MessageDe starts its text with the exception's class name, hence
    // the prefix test: rfind with position 0 can only match at the start.
    for (bool accepte : {false, true}) {
        TRelecture r(e.Chemin(), false);
        r.Base->VersionEcriture = {2024, 1, 0, 0};
        r.Base->AccepteConversion = accepte;
        const std::string m = MessageDe([&] { r.Fichier->Lire(0, nullptr, nullptr); });
        EXPECT_EQ(m.rfind("EExceptionLectureCommandesSurConversion", 0) == 0, !accepte) << m;
    }
}

TEST(FichierNetBase, UnknownFormatMissingFileAndNaming)
{
    QTemporaryDir dossier;
    std::unique_ptr<TNetBaseFichierEssai, FreeObjectDeleter> base(NewObject<TNetBaseFichierEssai>());
    std::unique_ptr<TFichierNetBase, FreeObjectDeleter> f(NewObject<TFichierNetBase>(base.get(), QStringLiteral(".profils")));

    // With false the file's own extension replaces the one given, and only the last part of the
    // name is touched: the dot in the folder b.c stays. With true the given extension is kept and
    // becomes the file's, as the .xyz below shows.
    f->SetNomFichier(QStringLiteral("/a/b.c/utilisateurs.dat"), false);
    EXPECT_EQ(f->GetNomFichier(), QStringLiteral("/a/b.c/utilisateurs.profils"));
    f->SetNomFichier(QStringLiteral("/a/b.c/autre.xyz"), true);
    EXPECT_EQ(f->GetNomFichier(), QStringLiteral("/a/b.c/autre.xyz"));
    EXPECT_EQ(f->GetExtension(), QStringLiteral(".xyz"));
    f->SetNomFichier(QString(), true);
    EXPECT_EQ(f->GetNomFichier(), QStringLiteral("/a/b.c/autre.xyz"));
    f->SetExtension(QStringLiteral(".profils"));
    EXPECT_EQ(f->GetNomFichier(), QStringLiteral("/a/b.c/autre.profils"));

    const QString chemin = dossier.filePath(QStringLiteral("absent.profils"));
    f->SetNomFichier(chemin, false);
    const RefPtr<IResultat> r = f->Ouvrir(TypeModeOuvertureFichier::GOF_LectureEcriture, true);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("Le fichier %1 n'existe pas").arg(chemin));
    EXPECT_FALSE(QFile::exists(chemin));
    EXPECT_EQ(MessageDe([&] { f->EcrireCommandes({}); }),
              QStringLiteral("EExceptionEcritureFichier: TNetFichier.EcrireCommandes : Erreur sur écriture commandes %1").arg(chemin).toStdString());

    // a first Word that no class accepts
    EcrireOctets(chemin, QByteArray("\x55\x01\x01\x06", 4));
    ASSERT_FALSE(f->Ouvrir(TypeModeOuvertureFichier::GOF_LectureSeule, false));
    const QStringList m = MessagesLecture([&] { f->Lire(0, nullptr, nullptr); });
    EXPECT_TRUE(m.contains(QStringLiteral("TNetFichier.Lire : Format de fichier inconnu"))) << m.join(QStringLiteral(" | ")).toStdString();

    // appending nothing still flags the writes
    f->EcrireCommandes({});
    EXPECT_TRUE(f->GetEcrituresNonVidees());
    f->Vider();
    EXPECT_FALSE(f->GetEcrituresNonVidees());
    EXPECT_EQ(LireOctets(chemin).size(), 4);
}

TEST(FichierNetBase, CopiesAndPreparedDestinations)
{
    TEssai e;
    e.Alpha->Valeurs = {1, 2};
    e.Sauver();
    e.Ajouter(e.Alpha, {3});
    const QByteArray contenu = LireOctets(e.Chemin());
    // The folder copies does not exist yet, so this copy also checks that Copier creates it. A
    // null result means success.
    const QString ouverte = e.Dossier.filePath(QStringLiteral("copies/ouverte.base"));
    const QString disque = e.Dossier.filePath(QStringLiteral("disque.base"));
    EXPECT_FALSE(e.Fichier->Copier(ouverte, false));
    EXPECT_FALSE(e.Fichier->Copier(disque, true));
    EXPECT_EQ(LireOctets(ouverte), contenu);
    EXPECT_EQ(LireOctets(disque), contenu);
    TBytesStream flux;
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> b(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
    e.Fichier->EcrireDans(b.get(), true);
    EXPECT_EQ(flux.Bytes(), Le32(int32_t(contenu.size())) + contenu);

    EXPECT_FALSE(e.Fichier->PreparerDestination(disque));
    EXPECT_EQ(QFileInfo(disque).size(), 0);
    const RefPtr<IResultat> r = e.Fichier->Copier(e.Dossier.path(), false);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->GetMessage(), QStringLiteral("Impossible de copier le fichier %1 en %2").arg(e.Chemin(), e.Dossier.path()));
    EXPECT_EQ(LireOctets(e.Chemin()), contenu);
}

// Keeps what is added to it: entry name, bytes, modification time.
class TArchiveEssai : public TAvecInterfaces<TObjetInterfacable, IEcrivainArchive, ITransformateurArchive>
{
    VW_CLASS(TArchiveEssai, TObjetInterfacable)
public:
    TArchiveEssai() : inherited(true) {}
    void AjouterFlux(TStream* AFlux, const QString& ANom, const TypeInformationsArchiveStream& AInformations) override
    {
        QByteArray octets(qsizetype(AFlux->GetSize() - AFlux->GetPosition()), '\0');
        AFlux->ReadBuffer(octets.data(), octets.size());
        Entrees.append({ANom, octets, AInformations.AvecDerniereModification ? AInformations.DerniereModification : 0});
    }
    // Mode 7 asks for a transformation by itself; for another mode only a non-zero value does, as
    // the test shows with 3 and 2.5.
    bool TransformerMode(uint8_t AMode) override { return AMode == 7; }
    std::unique_ptr<TStream> Transformer(TStream* AFlux, uint8_t AMode, double AValeur) override
    {
        QByteArray octets(qsizetype(AFlux->GetSize()), '\0');
        AFlux->ReadBuffer(octets.data(), octets.size());
        auto r = std::make_unique<TBytesStream>();
        const QByteArray transforme = QByteArray::number(AMode) + "/" + QByteArray::number(AValeur) + ":" + octets.toHex();
        r->WriteBuffer(transforme.constData(), transforme.size());
        return r;
    }
    struct TEntree { QString Nom; QByteArray Octets; int32_t Date; };
    QList<TEntree> Entrees;
};

TEST(FichierNetBase, ArchivedAsItIsOrThroughTheTransformer)
{
    TEssai e;
    RefPtr<TArchiveEssai> archive(NewObject<TArchiveEssai>());
    EXPECT_FALSE(e.Fichier->Archiver(archive.Get(), nullptr, 0, 0.0, QString())) << "no file yet";
    e.Alpha->Valeurs = {1, 2};
    e.Sauver();
    const QByteArray contenu = LireOctets(e.Chemin());
    const int64_t position = e.Fichier->GetFichierReseau()->GetFlux()->GetPosition();

    // as it is: the whole file under its own name or the one given, with its date
    ASSERT_TRUE(e.Fichier->Archiver(archive.Get(), nullptr, 0, 0.0, QString()));
    ASSERT_TRUE(e.Fichier->Archiver(archive.Get(), archive.Get(), 3, 0.0, QStringLiteral("autre.base")));
    // through the transformer: a mode it asks for, or a value
    ASSERT_TRUE(e.Fichier->Archiver(archive.Get(), archive.Get(), 7, 0.0, QString()));
    ASSERT_TRUE(e.Fichier->Archiver(archive.Get(), archive.Get(), 3, 2.5, QStringLiteral("x")));
    ASSERT_EQ(archive->Entrees.size(), 4);
    EXPECT_EQ(archive->Entrees[0].Nom, QStringLiteral("essai.base"));
    EXPECT_EQ(archive->Entrees[0].Octets, contenu);
    EXPECT_GT(archive->Entrees[0].Date, 0);
    EXPECT_EQ(archive->Entrees[1].Nom, QStringLiteral("autre.base"));
    EXPECT_EQ(archive->Entrees[1].Octets, contenu);
    EXPECT_EQ(archive->Entrees[2].Octets, "7/0:" + contenu.toHex());
    EXPECT_EQ(archive->Entrees[2].Date, 0) << "a transformed stream has no file date";
    EXPECT_EQ(archive->Entrees[3].Nom, QStringLiteral("x"));
    EXPECT_EQ(archive->Entrees[3].Octets, "3/2.5:" + contenu.toHex());
    // the base goes on where it was
    EXPECT_EQ(e.Fichier->GetFichierReseau()->GetFlux()->GetPosition(), position);
    e.Ajouter(e.Alpha, {3});
    TRelecture relue(e.Chemin());
    EXPECT_FALSE(relue.Resultat);
    EXPECT_EQ(relue.Alpha->Valeurs, QList<int32_t>({1, 2, 3}));

    e.Fichier->Fermer();
    EXPECT_FALSE(e.Fichier->Archiver(archive.Get(), nullptr, 0, 0.0, QString())) << "closed";
    EXPECT_EQ(archive->Entrees.size(), 4);
}

TEST(FichierNetBase, ItemsAreRegisteredOnceAndLeaveWhenDestroyed)
{
    std::unique_ptr<TNetBaseFichierEssai, FreeObjectDeleter> base(NewObject<TNetBaseFichierEssai>());
    std::unique_ptr<TFichierNetBase, FreeObjectDeleter> f(NewObject<TFichierNetBase>(base.get(), QStringLiteral(".base")));
    // These items are not in base->Donnees, so the base does not free them and the test does it
    // itself. Destroying an item takes it out of the file's list, which leaves no pointer to a
    // freed object there.
    auto* a = NewObject<TNetDonneeValeursEssai>(QStringLiteral("A"));
    auto* b = NewObject<TNetDonneeValeursEssai>(QStringLiteral("B"));
    EXPECT_EQ(f->AjouterNetDonnee(a), 0);
    EXPECT_EQ(f->AjouterNetDonnee(b), 1);
    EXPECT_EQ(f->AjouterNetDonnee(a), 0);
    EXPECT_EQ(f->EchangerNetDonnees(QStringLiteral("A"), QStringLiteral("B")), a);
    EXPECT_EQ(f->NetDonnees(), (std::vector<TCustomNetDonnee*>{b, a}));
    FreeObject(a);
    EXPECT_EQ(f->NetDonnees(), (std::vector<TCustomNetDonnee*>{b}));
    FreeObject(b);
    EXPECT_TRUE(f->NetDonnees().empty());
}

// ---- Map and rewriting

TEST(SqueletteNetFichier, OneCommandsRegionCoversEveryCommandBlock)
{
    TEssai e;
    e.Alpha->Valeurs = {1, 2};
    e.Beta->Valeurs = {3};
    e.Sauver();
    const int64_t finDonnees = e.Fichier->GetTaille();
    // CreerSur gives the general TNetFormatter, while the map is built by TNetDatabaseFormatter;
    // the cast holds because TClasseFormatterEssai is the class reference of that type. f works on
    // the formatter of the open file, so the file must stay open while f is used.
    std::unique_ptr<TNetDatabaseFormatter, FreeObjectDeleter> f(static_cast<TNetDatabaseFormatter*>(
        ClasseFormatterEssai().CreerSur(e.Fichier->GetFichierReseau()->GetFormateur(), nullptr)));
    {
        std::unique_ptr<TSqueletteNetFichier, FreeObjectDeleter> s(f->ConstruireSquelette(nullptr));
        EXPECT_EQ(s->GetNombreElements({G::GES_Commandes}), 0);
        EXPECT_EQ(s->GetNombreElements(), 4);
    }
    for (int i = 0; i < 50; ++i) e.Ajouter(e.Gamma, {i});
    // The value 7 is arbitrary: it serves to check that building the map, which moves through the
    // file, puts the stream back.
    e.Fichier->GetFichierReseau()->GetFlux()->SetPosition(7);
    std::unique_ptr<TSqueletteNetFichier, FreeObjectDeleter> s(f->ConstruireSquelette(nullptr));
    EXPECT_EQ(e.Fichier->GetFichierReseau()->GetFlux()->GetPosition(), 7);
    // Fifty batches still give one single COMMANDES element, so the map's length depends on the
    // items and not on the number of appends. The region starts where the DATA blocks ended and
    // runs to the end of the file.
    ASSERT_EQ(s->GetNombreElements(), 5);
    EXPECT_EQ(s->GetNombreElements({G::GES_NetDonnee}), 3);
    EXPECT_EQ(s->GetNombreElements({G::GES_NetDonnee, G::GES_ParametresBase}), 4);
    const TElementSquelette* p = s->GetElement(0);
    EXPECT_EQ(p->FNom, QStringLiteral("PARAMETRES"));
    EXPECT_EQ(p->FDebut, 104);
    EXPECT_EQ(p->FTaille, BlocParametresVide().size());
    EXPECT_EQ(s->GetElement(1)->FNom, QStringLiteral("ALPHA"));
    EXPECT_EQ(s->GetElement(1)->FTaille, BlocDonnee("ALPHA", {1, 2}).size());
    const TElementSquelette* c = s->GetElement(4);
    EXPECT_EQ(c->FNom, QStringLiteral("COMMANDES"));
    EXPECT_EQ(c->FGenre, G::GES_Commandes);
    EXPECT_EQ(c->FDebut, finDonnees);
    EXPECT_EQ(c->FDebut + c->FTaille, e.Fichier->GetTaille());
    EXPECT_EQ(s->FTailleEmpreinte, 0);
    for (const auto& el : s->FElementsSquelette) EXPECT_TRUE(el->FInfosDonneesBrute.isEmpty());
    EXPECT_EQ(s->FVersionBase, TypeVersion({2024, 1, 5, 17}));
    EXPECT_EQ(s->FEnteteNetBase.NombreNetDonnees, 3);
}

TEST(SqueletteNetFichier, RewritingLeavesOutTheExcludedItemsOrKeepsOnlyTheChosenKinds)
{
    TEssai e;
    e.Alpha->Valeurs = {1};
    e.Beta->Valeurs = {2};
    e.Gamma->Valeurs = {3};
    e.Sauver();
    e.Ajouter(e.Alpha, {4});
    e.Ajouter(e.Gamma, {5});
    std::unique_ptr<TNetDatabaseFormatter, FreeObjectDeleter> f(static_cast<TNetDatabaseFormatter*>(
        ClasseFormatterEssai().CreerSur(e.Fichier->GetFichierReseau()->GetFormateur(), nullptr)));
    std::unique_ptr<TSqueletteNetFichier, FreeObjectDeleter> s(f->ConstruireSquelette(nullptr));

    const QString copie = e.Dossier.filePath(QStringLiteral("copie.base"));
    {
        std::unique_ptr<TFichierReseau, FreeObjectDeleter> d(TFichierReseau::CreateFichier(copie, 2, true, true, false));
        // The third argument lists the items to leave out and the fourth the kinds to keep, where
        // an empty list means no restriction. Valider then puts the copy in place at its path.
        f->EcrireDepuisSquelette(s.get(), d->GetFormateur(), {QStringLiteral("ALPHA"), QStringLiteral("BETA")}, {});
        d->Valider();
    }
    const QByteArray o = LireOctets(copie);
    // The count in the header, at offset 36, is rewritten from 3 to 1 to match the DATA blocks
    // left; a count copied as it was would make the read fail for missing items.
    EXPECT_EQ(o.mid(36, 4), Le32(1));
    EXPECT_FALSE(o.contains(BlocDonnee("ALPHA", {1})));
    EXPECT_FALSE(o.contains(BlocDonnee("BETA", {2})));
    EXPECT_TRUE(o.contains(BlocDonnee("GAMMA", {3})));
    {
        TRelecture r(copie);
        EXPECT_FALSE(r.Resultat);
        // The commands region is copied whole, so Alpha still gets its appended 4 although its
        // saved {1} is gone.
        EXPECT_EQ(r.Alpha->Valeurs, QList<int32_t>({4}));
        EXPECT_TRUE(r.Beta->Valeurs.isEmpty());
        EXPECT_EQ(r.Gamma->Valeurs, QList<int32_t>({3, 5}));
    }

    TBytesStream seules;
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> b(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &seules, false));
    f->EcrireDepuisSquelette(s.get(), b.get(), {}, {G::GES_NetDonnee});
    EXPECT_EQ(seules.Bytes(), BlocDonnee("ALPHA", {1}) + BlocDonnee("BETA", {2}) + BlocDonnee("GAMMA", {3}));

    TBytesStream tout;
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> t(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &tout, false));
    f->EcrireDepuisSquelette(s.get(), t.get(), {}, {});
    EXPECT_EQ(tout.Bytes(), LireOctets(e.Chemin()));
}

// ---- Formatter choice

TEST(ListeNetFormatterClass, ChoiceAndVersionReading)
{
    // autre takes a signature that the saved file does not have; second takes the same 0 as the
    // plain class, so that two classes accept one file and the order of the list decides.
    const TClasseFormatterEssai autre("TAutreFormatter", 341);
    const TClasseFormatterEssai second("TSecondFormatter", 0);
    struct TCas
    {
        const char* Nom;
        QByteArray Octets;
        QList<TypeClasseNetFormatter> Lecture;
        TypeClasseNetFormatter Attendue;
        int32_t Resultat;
    };
    TEssai e;
    e.Sauver();
    e.Fichier->Fermer();
    const QByteArray bon = LireOctets(e.Chemin());
    QByteArray zero = bon;
    zero.replace(20, 4, Le32(0));
    QByteArray abime = bon;
    abime[3] = 9;
    // Result 1 stands for a header read in full and -1 for one that is not. The class is reported
    // either way when the first bytes suffice: a single zero byte already selects signature 0, and
    // the version 0.x and damaged cases still name the plain class. It stays null in the case
    // where no class of the list accepts the file.
    const TCas cas[] = {
        {"one byte: signature 0", QByteArray(1, '\0'), {&autre, &ClasseFormatterEssai()}, &ClasseFormatterEssai(), -1},
        {"no class accepts", bon, {&autre}, nullptr, -1},
        {"the first of two wins", bon, {&ClasseFormatterEssai(), &second}, &ClasseFormatterEssai(), 1},
        {"the first of two wins, other order", bon, {&second, &ClasseFormatterEssai()}, &second, 1},
        {"version 0.x", zero, {&ClasseFormatterEssai()}, &ClasseFormatterEssai(), -1},
        {"damaged header", abime, {&ClasseFormatterEssai()}, &ClasseFormatterEssai(), -1},
    };
    for (const TCas& c : cas) {
        SCOPED_TRACE(c.Nom);
        RefPtr<TListeFormattersEssai> liste(NewObject<TListeFormattersEssai>(nullptr, c.Lecture));
        const QString chemin = e.Dossier.filePath(QStringLiteral("choix.base"));
        EcrireOctets(chemin, c.Octets);
        TypeClasseNetFormatter classe = nullptr;
        TypeVersion version;
        P produit = P::PVW_NONASSIGNE;
        RefPtr<IGestionSecretChiffrementSymetrique> gestion;
        EXPECT_EQ(liste->LireVersionFichier(0, chemin, classe, version, produit, gestion), c.Resultat);
        EXPECT_EQ(classe, c.Attendue);
        if (c.Resultat == 1) {
            EXPECT_EQ(version, TypeVersion({2024, 1, 5, 17}));
            // The file was written with PVW_MD as its base's product, yet PVW_CSTEST is expected:
            // it is what TClasseFormatterEssai::ProduitFichier returns.
            EXPECT_EQ(produit, P::PVW_CSTEST);
        }
    }
    RefPtr<TListeFormattersEssai> liste(NewObject<TListeFormattersEssai>());
    TypeClasseNetFormatter classe = nullptr;
    TypeVersion version;
    P produit{};
    RefPtr<IGestionSecretChiffrementSymetrique> gestion;
    EXPECT_EQ(liste->LireVersionFichier(0, e.Dossier.filePath(QStringLiteral("absent.base")), classe, version, produit, gestion), -3);

    // the header alone of a damaged file: -1, and the reader's position kept
    TBytesStream flux(abime);
    flux.SetPosition(11);
    std::unique_ptr<TBinaryFormatter, FreeObjectDeleter> b(NewObject<TBinaryFormatter>(QStringConverter::Utf8, &flux, false));
    std::unique_ptr<TNetFormatter, FreeObjectDeleter> f(ClasseFormatterEssai().CreerSur(b.get(), nullptr));
    EXPECT_EQ(f->LireInfosEntete(0, version, produit, gestion), -1);
    EXPECT_EQ(flux.GetPosition(), 11);
}

// ---- The formatted file and its locks

TEST(FichierReseau, OpeningReplacingAndSharing)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("sous/dossier/f.bin"));
    EXPECT_EQ(MessageDe([&] { FreeObject(TFichierReseau::CreateFichier(chemin, 2, false, false, true)); }),
              QStringLiteral("EFCreateError: Impossible de créer le fichier %1").arg(chemin).toStdString());
    EXPECT_FALSE(QFile::exists(chemin));

    std::unique_ptr<TFichierReseau, FreeObjectDeleter> f(TFichierReseau::CreateFichier(chemin, 2, true, false, false));
    f->GetFormateur()->EcrireString(QStringLiteral("ancien"));
    EXPECT_TRUE(f->FichierAccessible());
    EXPECT_TRUE(Interroger<IFormatter>(f.get()));

    // read-write denies others writing; reading stays allowed
    EXPECT_NE(MessageDe([&] { FreeObject(TFichierReseau::CreateFichier(chemin, 2, false, false, false)); }), "(rien)");
    EXPECT_NE(MessageDe([&] { FreeObject(TFichierReseau::CreateFichier(chemin, 3, false, false, true)); }), "(rien)");
    EXPECT_NE(MessageDe([&] { FreeObject(TFichierReseau::CreateFichier(chemin, 2, false, true, false)); }), "(rien)");
    // Mode 1 reads while a writer is at work; mode 0 reads too but denies writing, so it fails
    // beside a writer and, once it holds the file, keeps a writer out.
    std::unique_ptr<TFichierReseau, FreeObjectDeleter> lecteur(TFichierReseau::CreateFichier(chemin, 1, false, false, false));
    // a reader that denies writing cannot join a writer, nor a writer join it
    EXPECT_NE(MessageDe([&] { FreeObject(TFichierReseau::CreateFichier(chemin, 0, false, false, false)); }), "(rien)");
    f.reset();
    lecteur.reset();
    lecteur.reset(TFichierReseau::CreateFichier(chemin, 0, false, false, false));
    EXPECT_NE(MessageDe([&] { FreeObject(TFichierReseau::CreateFichier(chemin, 2, false, false, false)); }), "(rien)");
    lecteur.reset();

    // a replacement keeps the old content until it is validated
    {
        std::unique_ptr<TFichierReseau, FreeObjectDeleter> r(TFichierReseau::CreateFichier(chemin, 2, false, true, false));
        EXPECT_EQ(r->GetFlux()->GetSize(), 0);
        r->GetFormateur()->EcrireString(QStringLiteral("abandonné"));
    }
    EXPECT_EQ(LireOctets(chemin), Chaine("ancien"));
    {
        std::unique_ptr<TFichierReseau, FreeObjectDeleter> r(TFichierReseau::CreateFichier(chemin, 2, false, true, false));
        r->GetFormateur()->EcrireString(QStringLiteral("nouveau"));
        r->Valider();
        // the lock stays on the new file
        EXPECT_NE(MessageDe([&] { FreeObject(TFichierReseau::CreateFichier(chemin, 2, false, false, false)); }), "(rien)");
        // 0 is the success code. Replacing the content of a file that is already open leaves its
        // lock in place as well, which the attempt with mode 3 checks.
        EXPECT_EQ(r->RemplacerContenu("xyz"), 0u);
        EXPECT_NE(MessageDe([&] { FreeObject(TFichierReseau::CreateFichier(chemin, 3, false, false, false)); }), "(rien)");
    }
    EXPECT_EQ(LireOctets(chemin), QByteArray("xyz"));
    EXPECT_EQ(QDir(QFileInfo(chemin).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList({QStringLiteral("f.bin"), QStringLiteral("f.bin.lock")}));

    TBytesStream memoire;
    TFichierReseau m(&memoire, false);
    EXPECT_FALSE(m.FichierAccessible());
}

// The writer's size follows its own writes without asking the system; a reader's never stays
// behind the writer's appends.
TEST(FichierReseau, SizesSeenByTheWriterAndAReader)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("f.bin"));
    std::unique_ptr<TFichierReseau, FreeObjectDeleter> f(TFichierReseau::CreateFichier(chemin, 2, true, false, false));
    std::unique_ptr<TFichierReseau, FreeObjectDeleter> lecteur(TFichierReseau::CreateFichier(chemin, 1, false, false, false));
    TStream* e = f->GetFlux();
    TStream* l = lecteur->GetFlux();
    const auto surDisque = [&] { return QFileInfo(chemin).size(); };
    // the reader goes before the replacement
    const struct
    {
        const char* Etape;
        // Says whether the reader's size is compared too. It is false from the replacement on, as
        // the reader is destroyed there and l must no longer be used.
        bool AvecLecteur;
        std::function<void()> Faire;
    } etapes[] = {
        {"vide", true, [] {}},
        {"ajout", true, [&] { e->Seek(0, TSeekOrigin::soEnd); e->WriteBuffer("abcdef", 6); }},
        {"réécriture au milieu", true, [&] { e->SetPosition(2); e->WriteBuffer("XY", 2); }},
        {"au-delà de la fin", true, [&] { e->SetPosition(10); e->WriteBuffer("Z", 1); }},
        {"troncature", true, [&] { e->SetSize(4); }},
        {"ajout après troncature", true, [&] { e->Seek(0, TSeekOrigin::soEnd); e->WriteBuffer("123", 3); }},
        {"remplacement", false, [&] {
             lecteur.reset();
             ASSERT_EQ(f->RemplacerContenu("uvwxyz0123"), 0u);
         }},
        {"ajout après remplacement", false, [&] { e->Seek(0, TSeekOrigin::soEnd); e->WriteBuffer("++", 2); }},
    };
    // The steps build on one another, so their order is fixed. The sizes go 0, 6, 6, 11, 4, 7, 10
    // and 12: rewriting at 2 changes no length, one byte at position 10 ends the file at 11, and
    // the truncation to 4 has to lower the size the writer knows, or the next append would start
    // too far.
    for (const auto& etape : etapes) {
        etape.Faire();
        EXPECT_EQ(e->GetSize(), surDisque()) << etape.Etape;
        if (etape.AvecLecteur) {
            EXPECT_EQ(l->GetSize(), surDisque()) << etape.Etape;
        }
    }
    EXPECT_EQ(LireOctets(chemin), QByteArray("uvwxyz0123++"));
}

// Thirty writers killed in the middle of their saves: each leaves its temporary, which the next
// read-write opening of the base removes (no other writer can be using it); a read-only one
// does not.
TEST(FichierNetBase, TheTemporariesOfSavesCutByAKillGoAtTheNextReadWriteOpening)
{
    TEssai e;
    e.Alpha->Valeurs = QList<int32_t>(50000, 3);
    e.Sauver();
    e.Fichier->Fermer();
    // an unrelated hidden file of the same folder stays
    EcrireOctets(e.Dossier.filePath(QStringLiteral(".essai.base.notes.tmp")), "x");
    for (int32_t essai = 0; essai < 30; ++essai) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The hook is set in the child only, so the parent's own saves are untouched. It kills
            // the process before its first write goes through, with no destructor run, so the
            // temporary stays behind.
            SharedFileBeforeWrite = [](SharedFile&, const void*, int64_t, int64_t) { ::raise(SIGKILL); };
            e.Alpha->Valeurs.append(essai);
            e.Sauver();
            // Reached only if the hook did not kill the process; the parent then fails on
            // WIFSIGNALED. _exit also keeps the child from running the rest of the test and from
            // removing the folder the parent still uses.
            _exit(0);
        }
        int statut = 0;
        waitpid(pid, &statut, 0);
        ASSERT_TRUE(WIFSIGNALED(statut)) << statut;
    }
    // each writer's own opening removed what the one before left: the last one's is there
    ASSERT_EQ(SharedFile::TemporariesOf(e.Chemin()).size(), 1);
    {
        TRelecture lecteur(e.Chemin());
        EXPECT_EQ(lecteur.Alpha->Valeurs.size(), 50000);
    }
    EXPECT_EQ(SharedFile::TemporariesOf(e.Chemin()).size(), 1);
    ASSERT_FALSE(e.Fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureEcriture, false));
    EXPECT_TRUE(SharedFile::TemporariesOf(e.Chemin()).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(e.Dossier.filePath(QStringLiteral(".essai.base.notes.tmp"))));
    // the base and its lock file are for the owner and the product's group, whatever the umask
    const mode_t masque = ::umask(022);
    // A umask of 022 would turn 0660 into 0640 for a file created in the ordinary way, so the
    // checks below show that the mode does not depend on it.
    TEssai nouvelle;
    nouvelle.Sauver();
    ::umask(masque);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(SharedFile::LockFileOf(nouvelle.Chemin())).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0660u);
    ASSERT_EQ(::stat(QFile::encodeName(nouvelle.Chemin()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0660u);
}

// A reader that opened the base before another process saved it reads, at its next read, what
// that save wrote, not the file it replaced.
TEST(FichierNetBase, AReaderOpenedBeforeASaveReadsTheSavedContentNext)
{
    TEssai e;
    e.Alpha->Valeurs = {1, 2, 3};
    e.Sauver();
    // The parent closes its own writer first; the child's opening for writing would be refused
    // otherwise. The reader may stay open, as this read-only opening does not deny writing.
    e.Fichier->Fermer();
    TRelecture lecteur(e.Chemin());
    ASSERT_EQ(lecteur.Alpha->Valeurs, QList<int32_t>({1, 2, 3}));
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        TEssai ecrivain;
        ecrivain.Fichier->SetNomFichier(e.Chemin(), false);
        ecrivain.Alpha->Valeurs = {1, 2, 3, 4, 5, 6, 7};
        // Each exit code names a stage: 2 for a refused opening, 3 for a save that reports
        // something. The child must end by _exit, or it would go on as a second copy of the test.
        if (ecrivain.Fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureEcriture, false)) _exit(2);
        RefPtr<IResultat> r;
        ecrivain.Fichier->Ecrire(r, nullptr, 0, 0.0, false, false, false, nullptr, true);
        ecrivain.Fichier->EcrireCommandes({SerialiserAjoutEssai(ecrivain.Alpha, 8)});
        _exit(r ? 3 : 0);
    }
    int statut = 0;
    waitpid(pid, &statut, 0);
    ASSERT_TRUE(WIFEXITED(statut) && WEXITSTATUS(statut) == 0) << statut;
    // Emptied so that the values checked below can only come from the new read. The 8 comes from
    // the batch appended after the save, so the reader has to follow the new file to its end.
    lecteur.Alpha->Valeurs.clear();
    lecteur.Fichier->Lire(0, nullptr, nullptr);
    EXPECT_EQ(lecteur.Alpha->Valeurs, QList<int32_t>({1, 2, 3, 4, 5, 6, 7, 8}));
}

// A lock file that exists but cannot be read stops every opening, the read-only one included,
// with a French message that names it (a read without the locks would ignore a writer's).
TEST(FichierNetBase, AnUnreadableLockFileStopsAReadWithItsName)
{
    TEssai e;
    e.Sauver();
    e.Fichier->Fermer();
    const QString verrou = SharedFile::LockFileOf(e.Chemin());
    ASSERT_TRUE(QFile::remove(verrou));
    // a link to itself cannot be opened, by root neither
    ASSERT_EQ(::symlink(QFile::encodeName(verrou).constData(), QFile::encodeName(verrou).constData()), 0);
    for (const auto mode : {TypeModeOuvertureFichier::GOF_LectureSeule, TypeModeOuvertureFichier::GOF_LectureEcriture}) {
        const RefPtr<IResultat> r = e.Fichier->Ouvrir(mode, false);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->GetMessage(), QStringLiteral("Impossible d'ouvrir le fichier %1").arg(e.Chemin()));
        EXPECT_TRUE(Messages(r.Get()).contains(QStringLiteral("Le fichier de verrouillage %1 ne peut pas être lu : le fichier %2 "
                                                              "n'est pas ouvert sans ses verrous")
                                                   .arg(verrou, e.Chemin())))
            << Messages(r.Get()).join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(e.Fichier->EstOuvert());
    }
}

// A writer killed at random moments of its saves and appends leaves a base that reads as its
// last complete save plus whole batches of commands.
[[noreturn]] void EcrivainSansFin(const QString& AChemin, int32_t AEssai)
{
    std::unique_ptr<TNetBaseFichierEssai, FreeObjectDeleter> base(NewObject<TNetBaseFichierEssai>());
    TNetDonneeValeursEssai* alpha = base->AjouterDonnee(QStringLiteral("ALPHA"));
    auto fichier = CreerFichierEssai(base.get(), AChemin);
    RefPtr<IResultat> r;
    // a writer killed between the creation and its first save leaves an empty file: no base yet
    if (QFileInfo(AChemin).size() > 0) {
        // _exit(2) is how a refused opening reaches the parent, which expects death by signal and
        // so fails on it. Lire is needed before going on, because the next values continue from
        // alpha->Valeurs.size().
        if (fichier->Ouvrir(TypeModeOuvertureFichier::GOF_LectureEcriture, true)) _exit(2);
        fichier->Lire(0, nullptr, nullptr);
    } else if (fichier->Creer(TypeModeOuvertureFichier::GOF_LectureEcriture)) {
        _exit(2);
    } else {
        // as a base's creation does: its first save before any command
        fichier->Ecrire(r, nullptr, 0, 0.0, false, false, false, nullptr, true);
    }
    // No exit condition: the loop runs until the parent kills the process. Every fifth round
    // saves, which turns the commands so far into the DATA block; the others append a batch of 1
    // to 7 values.
    for (int32_t lot = 1;; ++lot) {
        if (lot % 5 == 0) {
            fichier->Ecrire(r, nullptr, 0, 0.0, false, false, false, nullptr, true);
            continue;
        }
        const int32_t taille = 1 + lot % 7;
        QList<TypeCommandeSerialisee> l;
        // Values go on from the current count: with 12 in the list, a batch of 3 carries 12, 13
        // and 14, which is what lets the parent check that v[i] equals i. AEssai * 1000 + lot
        // keeps the numbers of different children apart as long as lot stays below 1000.
        for (int32_t i = 0; i < taille; ++i)
            l << SerialiserAjoutEssai(alpha, int32_t(alpha->Valeurs.size()) + i, AEssai * 1000 + lot, taille);
        fichier->EcrireCommandes(l);
        // Writing a command does not execute it, so the list is brought up to date here; the next
        // save would otherwise lose these values. size() is read anew at each turn, so it gives
        // consecutive numbers.
        for (int32_t i = 0; i < taille; ++i) alpha->Valeurs.append(int32_t(alpha->Valeurs.size()));
    }
}


void TuerEcrivain(int32_t APremier, int32_t ANombre)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("tue.base"));
    // A fixed seed for each suite gives the same series of delays at every run, though where a
    // kill lands still depends on the system's timing. The file is shared by all the trials of a
    // call, so each child takes up what the last one left.
    std::mt19937 alea(uint32_t(12345 + APremier));
    for (int32_t essai = APremier; essai < APremier + ANombre; ++essai) {
        SCOPED_TRACE(essai);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) EcrivainSansFin(chemin, essai);
        usleep(useconds_t(std::uniform_int_distribution<int>(500, 8000)(alea)));
        kill(pid, SIGKILL);
        int statut = 0;
        waitpid(pid, &statut, 0);
        ASSERT_TRUE(WIFSIGNALED(statut)) << statut;
        // QFileInfo gives 0 for a missing file as well as an empty one: the child died before its
        // first save was complete, and there is no base to read.
        if (QFileInfo(chemin).size() == 0) continue;
        TRelecture r(chemin, false);
        ASSERT_EQ(MessageDe([&] { r.Fichier->Lire(0, nullptr, nullptr); }), "(rien)");
        const QList<int32_t>& v = r.Alpha->Valeurs;
        // The unbroken series 0, 1, 2 and so on would show a lost batch as a gap and a batch both
        // saved and replayed as a repetition.
        for (qsizetype i = 0; i < v.size(); ++i) ASSERT_EQ(v[i], i);
        // A batch applied in part would have fewer commands than the size it announced. Only
        // batches appended since the last complete save are counted, as the older ones are already
        // in the DATA block.
        for (auto it = r.Alpha->CommandesParLot.cbegin(); it != r.Alpha->CommandesParLot.cend(); ++it)
            ASSERT_EQ(it.value(), r.Alpha->TaillesLots.value(it.key())) << "lot " << it.key();
    }
}

// 200 kills in four suites, each a process of its own under ten seconds.
TEST(EcrivainTue1, AWriterKilledAtAnyMomentLeavesALastCompleteState) { TuerEcrivain(0, 50); }
TEST(EcrivainTue2, AWriterKilledAtAnyMomentLeavesALastCompleteState) { TuerEcrivain(50, 50); }
TEST(EcrivainTue3, AWriterKilledAtAnyMomentLeavesALastCompleteState) { TuerEcrivain(100, 50); }
TEST(EcrivainTue4, AWriterKilledAtAnyMomentLeavesALastCompleteState) { TuerEcrivain(150, 50); }

} // namespace FichierBaseEssai

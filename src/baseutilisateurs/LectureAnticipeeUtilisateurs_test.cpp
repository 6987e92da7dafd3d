// A table of users read ahead on a second thread reads to exactly what a read on one thread
// gives: the same users, the same errors, the same failures, whatever the stream holds.
#include "baseutilisateurs/NetBaseUTIEssai_testsupport.h"
#include "core/Exception.h"
#include "database/base/NetXiEssai_testsupport.h"
#include <QtEndian>
#include <gtest/gtest.h>
#include <sched.h>
#include <functional>
#include <limits>
#include <vector>

namespace {

bool DeuxProcesseurs()
{
    cpu_set_t ensemble;
    CPU_ZERO(&ensemble);
    return sched_getaffinity(0, sizeof(ensemble), &ensemble) == 0 && CPU_COUNT(&ensemble) >= 2;
}

constexpr char MarqueurArticle[] = "ArTi";
constexpr char MarqueurNonEcrit[] = "AnEc";

// The frames (marker, length, block) chained one after the other from AOctets[APosition].
std::vector<qsizetype> Chaine(const QByteArray& AOctets, qsizetype APosition)
{
    std::vector<qsizetype> t;
    for (qsizetype p = APosition; AOctets.size() - p >= 8 && AOctets.mid(p, 4) == MarqueurArticle;) {
        const int32_t n = qFromLittleEndian<int32_t>(AOctets.constData() + p + 4);
        if (n < 0 || n > AOctets.size() - p - 8) break;
        t.push_back(p);
        p += 8 + n;
    }
    return t;
}

class LectureAnticipee : public ::testing::Test
{
protected:
    static constexpr int32_t N = 300;
    TSecretEssai Secret;
    QByteArray Flux;
    std::vector<qsizetype> Trames;   // the users' frames, the longest chain of the stream

    void SetUp() override
    {
        TBaseUTIPersistee<> b(&Secret);
        TXiUtilisateur* t = b.T()->XiUtilisateur();
        IFournisseurChiffreurs* f = t->GetFournisseurChiffreurs();
        for (int32_t i = 0; i < N; ++i) {
            TypeUtilisateur u{};
            t->ValeursParDefaut(u);
            u.Nom = QStringLiteral("Nom%1").arg(100 + i);
            u.Prenom = i % 3 ? QStringLiteral("Prénom") : QString();
            u.SecretAuthentification.Login.AffecterEnClair(QStringLiteral("login%1").arg(100 + i));
            u.Email = t->ChiffrerChaineSensible(QStringLiteral("u%1@etablissement.fr").arg(100 + i));
            if (i % 2) u.Adresse1 = t->ChiffrerChaine(QStringLiteral("%1 rue de la République").arg(i));
            u.TelephonePortable = TypeTelephoneChiffre::CreateDepuisTypeTelephone(TypeTelephone::Create("33", "612345678"), f);
            // the record's first and last fields too: a value moved short of its end shows there
            u.Civilite = i % 2 ? QStringLiteral("Mme") : QStringLiteral("M.");
            u.CodePostal = t->ChiffrerChaine(QString::number(75000 + i));
            u.AutorisationAccesConsoleHebergement = i % 3 == 0;
            u.DateGenerationMotDePasseTelechargementCertificat = 45000.25 + i;
            ASSERT_NE(t->CreerAvecControle(u), 0u);
        }
        Flux = b.Flux();
        for (qsizetype p = Flux.indexOf(MarqueurArticle); p >= 0; p = Flux.indexOf(MarqueurArticle, p + 1)) {
            std::vector<qsizetype> c = Chaine(Flux, p);
            if (c.size() > Trames.size()) Trames = std::move(c);
        }
        ASSERT_EQ(Trames.size(), size_t(N));
    }

    qsizetype Fin(int32_t K) const { return Trames[size_t(K)] + 8 + qFromLittleEndian<int32_t>(Flux.constData() + Trames[size_t(K)] + 4); }

    // What a console makes of AOctets.
    struct TLu
    {
        QString Echec;
        QString Resultat;
        QStringList Utilisateurs;   // identifier, title, names, login, e-mail, address, postcode, phone, access and date of each
        int64_t Anticipees = 0;
    };
    // APreparer: on the console before it reads.
    TLu Lire(const QByteArray& AOctets, int32_t ASeuil, const std::function<void(TBaseUTIPersistee<>&)>& APreparer = {})
    {
        const TSeuilLectureAnticipee seuil(ASeuil);
        TBaseUTIPersistee<> console(&Secret);
        if (APreparer) APreparer(console);
        const int64_t avant = TCustomNetTable::NombreLecturesAnticipees();
        TLu lu;
        RefPtr<IResultat> r;
        lu.Echec = EchecLecture(console, AOctets, &r);
        lu.Resultat = TextesResultat(r.Get()).join(QStringLiteral(" | "));
        lu.Anticipees = TCustomNetTable::NombreLecturesAnticipees() - avant;
        TXiUtilisateur* t = console.T()->XiUtilisateur();
        IFournisseurChiffreurs* f = t->GetFournisseurChiffreurs();
        // a block damaged in its middle may still read, one of its values no longer deciphering
        const auto clair = [](const auto& ADechiffrer) -> QString {
            try {
                return ADechiffrer();
            } catch (const std::exception&) {
                return QStringLiteral("(illisible)");
            }
        };
        for (const uint32_t n : t->GetNumerosArticles()) {
            TypeUtilisateur u;
            t->TryGetArticle(n, u);
            lu.Utilisateurs << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                                   .arg(u.Ident)
                                   .arg(u.Civilite, u.Nom, u.Prenom, clair([&] { return u.SecretAuthentification.Login.EnClair(); }),
                                        clair([&] { return u.Email.EnClair(f); }), clair([&] { return u.Adresse1.EnClair(f); }),
                                        clair([&] { return u.CodePostal.EnClair(f); }),
                                        clair([&] { return u.TelephonePortable.GetNumero(f); }))
                            + QStringLiteral(" %1 %2").arg(u.AutorisationAccesConsoleHebergement)
                                  .arg(u.DateGenerationMotDePasseTelechargementCertificat, 0, 'f', 2);
        }
        return lu;
    }
};

TEST_F(LectureAnticipee, LesMemesUtilisateursEtLesMemesErreursQuUneLectureSurUnFil)
{
    const auto longueur = [this](int32_t K) { return qFromLittleEndian<int32_t>(Flux.constData() + Trames[size_t(K)] + 4); };
    struct Cas
    {
        const char* nom;
        std::function<QByteArray()> flux;
        bool tablesLues = true;   // a cut stream fails before its tables are read
    };
    const Cas cas[] = {
        {"intact", [&] { return Flux; }},
        {"dernier octet d'un bloc abîmé", [&] {
             QByteArray f = Flux;
             f[Fin(150) - 1] = char(f[Fin(150) - 1] ^ 0x5A);
             return f;
         }},
        {"octet au milieu d'un bloc abîmé", [&] {
             QByteArray f = Flux;
             const qsizetype p = Trames[77] + 8 + longueur(77) / 2;
             f[p] = char(f[p] ^ 0x01);
             return f;
         }},
        {"article non écrit", [&] {
             QByteArray f = Flux;
             f.replace(Trames[200], Fin(200) - Trames[200], MarqueurNonEcrit);
             return f;
         }},
        {"marqueur faux", [&] {
             QByteArray f = Flux;
             f.replace(Trames[100], 4, "XXXX");
             return f;
         }},
        {"flux coupé dans un bloc", [&] { return Flux.left(Trames[250] + 8 + longueur(250) / 2); }, false},
        {"flux coupé après une trame", [&] { return Flux.left(Fin(260)); }, false},
        {"longueur au-delà du flux", [&] {
             QByteArray f = Flux;
             qToLittleEndian<int32_t>(0x7FFFFFF0, f.data() + Trames[120] + 4);
             return f;
         }},
        {"longueur négative", [&] {
             QByteArray f = Flux;
             qToLittleEndian<int32_t>(-8, f.data() + Trames[33] + 4);
             return f;
         }},
        {"bloc vide", [&] {
             QByteArray f = Flux;
             f.replace(Trames[50] + 4, Fin(50) - Trames[50] - 4, QByteArray(4, '\0'));
             return f;
         }},
        {"un utilisateur deux fois", [&] {
             // the next user's frame replaced by this one's: the same identifier and login
             QByteArray f = Flux;
             f.replace(Trames[11], Fin(11) - Trames[11], Flux.mid(Trames[10], Fin(10) - Trames[10]));
             return f;
         }},
        {"premier utilisateur non écrit", [&] {
             QByteArray f = Flux;
             f.replace(Trames[0], Fin(0) - Trames[0], MarqueurNonEcrit);
             return f;
         }},
    };
    for (const Cas& c : cas) {
        const QByteArray f = c.flux();
        const TLu seul = Lire(f, std::numeric_limits<int32_t>::max());
        const TLu anticipe = Lire(f, 1);
        EXPECT_EQ(seul.Echec, anticipe.Echec) << c.nom;
        EXPECT_EQ(seul.Resultat, anticipe.Resultat) << c.nom;
        EXPECT_EQ(seul.Utilisateurs, anticipe.Utilisateurs) << c.nom;
        // the reading thread reading the rest itself as soon as it would sleep, wherever that is
        for (int32_t fois = 0; fois < 3; ++fois) {
            const TAttenteLectureAnticipee attente(0);
            const TLu repris = Lire(f, 1);
            EXPECT_EQ(seul.Echec, repris.Echec) << c.nom;
            EXPECT_EQ(seul.Resultat, repris.Resultat) << c.nom;
            EXPECT_EQ(seul.Utilisateurs, repris.Utilisateurs) << c.nom;
        }
        EXPECT_EQ(seul.Anticipees, 0) << c.nom;
        if (DeuxProcesseurs() && c.tablesLues) {
            EXPECT_GE(anticipe.Anticipees, 1) << c.nom;
        }
        if (std::string(c.nom) == "intact") {
            EXPECT_TRUE(seul.Echec.isEmpty());
            EXPECT_EQ(seul.Utilisateurs.size(), N);
        }
    }
}

// A hook of the users' table that raises at the creation of its twentieth user.
class THookLevantEssai : public THookXi
{
    VW_CLASS(THookLevantEssai, THookXi)
public:
    using THookXi::THookXi;
    bool AvantCreation(uint32_t, const void*) override
    {
        if (++FCreations == 20) throw Exception(QStringLiteral("refus du crochet"));
        return true;
    }
    TObject* Cloner() override { return nullptr; }
    void Rollback(TObject*) override {}
    void Commit(TObject*) override {}

private:
    int32_t FCreations = 0;
};

// What the reading thread raises while the other waits for room in the ring (the table holds
// more users than the ring) ends the read as on one thread: the same failure, the users before it.
TEST_F(LectureAnticipee, UneExceptionDuFilDeLectureArreteLAutre)
{
    const auto crochet = [](TBaseUTIPersistee<>& AConsole) {
        TXiUtilisateur* t = AConsole.T()->XiUtilisateur();
        t->AjouterHook(NewObject<THookLevantEssai>(t));
    };
    const TLu seul = Lire(Flux, std::numeric_limits<int32_t>::max(), crochet);
    const TLu anticipe = Lire(Flux, 1, crochet);
    // the file's reader reports the table it could not read to its end
    EXPECT_TRUE(seul.Echec.contains(QStringLiteral("netdonnee Utilisateur"))) << seul.Echec.toStdString();
    EXPECT_EQ(anticipe.Echec, seul.Echec);
    EXPECT_EQ(anticipe.Utilisateurs, seul.Utilisateurs);
    EXPECT_EQ(seul.Utilisateurs.size(), 19);
    if (DeuxProcesseurs()) {
        EXPECT_GE(anticipe.Anticipees, 1);
    }
}

// The default threshold leaves small tables to one thread and reads a large one ahead.
TEST_F(LectureAnticipee, SeuilParDefaut)
{
    TBaseUTIPersistee<> console(&Secret);
    const int64_t avant = TCustomNetTable::NombreLecturesAnticipees();
    ASSERT_EQ(EchecLecture(console, Flux), QString());
    EXPECT_EQ(console.T()->XiUtilisateur()->NbArticles(), N);
    if (DeuxProcesseurs()) {
        EXPECT_EQ(TCustomNetTable::NombreLecturesAnticipees() - avant, 1);
    }
}

} // namespace

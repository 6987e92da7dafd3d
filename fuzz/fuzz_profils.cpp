// Arbitrary bytes as the user base a server sends at connection: the whole stream read into a
// console's user base (header, product and version checks, the 22 tables in the layout of the
// stream's version, enciphered articles, conversions of old layouts, then the servers' running
// states), read as the product in France reads it so that old groups are renamed; then the
// input's last bytes as notifications of the servers' running states. Nothing may crash, hang or
// leak; a bad input ends in an exception or errors. The base is made once and set back after each
// input (making one was most of an input's time).
// With FUZZ_PROFILS_GRAINES=<folder>, the initialisation writes one seed per stored layout there.
// With FUZZ_PROFILS_VERIFIER=1, every input is also read into two new bases, and the kept base
// must end as they do: a reset that lets one input's state reach the next stops the run.
#include "OptionsFuzzer.h"
#include "baseutilisateurs/EvenementsBaseUtilisateurs.h"
#include "baseutilisateurs/NetBaseUTIEssai_testsupport.h"
#include "baseutilisateurs/NetGroupeUtilisateurs.h"
#include <QDir>
#include <QFile>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <cstdint>

namespace {

TSecretEssai& Secret()
{
    static TSecretEssai* s = new TSecretEssai();   // kept for the process
    return *s;
}

void Ecrire(const QString& ADossier, const QString& ANom, const QByteArray& AOctets)
{
    QFile f(QDir(ADossier).filePath(ANom));
    if (f.open(QIODevice::WriteOnly)) f.write(AOctets);
}

// One user of layout F in a file of version V.
template <typename F>
void GraineUtilisateur(const QString& ADossier, const TypeVersion& V, const char* ANom)
{
    auto e = EcrivainDeVersion(&Secret(), V);
    F u{};
    u.Ident = 1;
    if constexpr (requires { u.GenreUtilisateur; }) u.GenreUtilisateur = 4;
    if constexpr (requires { u.NomUtilisateur; }) u.NomUtilisateur = QStringLiteral("Ancien");
    if constexpr (requires { u.Nom; }) u.Nom = QStringLiteral("Nom");
    if constexpr (requires { u.Email; u.Email.size(); }) u.Email = QStringLiteral("a@b.fr");
    if constexpr (requires { u.LoginUtilisateurHexa; }) {
        u.LoginUtilisateurHexa = QString(136, QChar('0'));
        u.MotDePasseHexa = QString(56, QChar('0'));
    }
    if constexpr (requires { u.IdentifiantLDAP; }) u.IdentifiantLDAP = QStringLiteral("uid=a");
    (*e)->template Ecrivain<F>(QStringLiteral("Utilisateur"), {u}, !(V < TypeVersion{8, 0, 10}));
    Ecrire(ADossier, QString::fromLatin1(ANom), e->Flux());
}

// Groups of layout F in a file of version V, named as old groups were.
template <typename F>
void GraineGroupes(const QString& ADossier, const TypeVersion& V, const char* ANom)
{
    auto e = EcrivainDeVersion(&Secret(), V);
    QList<F> groupes;
    const char* noms[] = {"Assistante d'éducation 2", "Psychologues de l'éducation nationale", "Médecins", "Direction"};
    uint32_t ident = 1;
    for (const char* nom : noms) {
        F g{};
        g.Ident = ident++;
        g.Nom = QString::fromUtf8(nom);
        g.Autorisations = ident == 5 ? 0 : 1;
        if constexpr (requires { g.Droits.size(); g.Droits.append('a'); }) g.Droits = QByteArray(32, '\x0F');
        groupes << g;
    }
    (*e)->template Ecrivain<F>(QStringLiteral("GroupeUtilisateurs"), groupes, !(V < TypeVersion{8, 0, 10}));
    Ecrire(ADossier, QString::fromLatin1(ANom), e->Flux() + QByteArray("\x01\x00\x00\x00\x02" "0123456789ABCDEF", 21));
}

void EcrireGraines(const QString& ADossier)
{
    QDir().mkpath(ADossier);
    {
        // a current base with a row in most tables
        TBaseUTIPersistee<> b(&Secret());
        TBaseXiUTI* t = b.T();
        TypeServeurDonnees s{};
        t->XiServeurDonnees()->ValeursParDefaut(s);
        s.GUID = TGUID::Creer().ToString();
        s.NomSysteme = QStringLiteral("Lycee");
        const uint32_t ns = t->XiServeurDonnees()->CreerAvecControle(s);
        TypeServeurSecondaire sec{};
        t->XiServeurSecondaire()->ValeursParDefaut(sec);
        sec.GUID = TGUID::Creer().ToString();
        sec.NomPublie = QStringLiteral("Web");
        sec.NumeroServeurDonnees = ns;
        t->XiServeurSecondaire()->CreerAvecControle(sec);
        TypeUtilisateur u{};
        t->XiUtilisateur()->ValeursParDefaut(u);
        u.Nom = QStringLiteral("Martin");
        u.SecretAuthentification.Login.AffecterEnClair(QStringLiteral("martin"));
        u.Email = t->XiUtilisateur()->ChiffrerChaineSensible(QStringLiteral("m@l.fr"));
        t->XiUtilisateur()->CreerAvecControle(u);
        TypeVilleBU v{};
        v.Nom = QStringLiteral("Lyon");
        t->XiVilleBU()->CreerAvecControle(v);
        Ecrire(ADossier, QStringLiteral("courant"), b.Flux());
    }
    GraineGroupes<TypeNetGroupeUtilisateursAvant_3_0_1>(ADossier, {3, 0, 0, 0}, "groupes_3_0_0");
    GraineGroupes<TypeNetGroupeUtilisateursAvant_3_0_2>(ADossier, {3, 0, 1, 0}, "groupes_3_0_1");
    GraineGroupes<TypeNetGroupeUtilisateursAvant_4_0_0>(ADossier, {3, 9, 0, 0}, "groupes_3_9");
    GraineGroupes<TypeNetGroupeUtilisateursAvant_4_0_2>(ADossier, {4, 0, 1, 0}, "groupes_4_0_1");
    GraineGroupes<TypeNetGroupeUtilisateursAvant_8_0_4>(ADossier, {5, 0, 0, 0}, "groupes_5_0");
    GraineGroupes<TypeNetGroupeUtilisateurs>(ADossier, {8, 0, 10, 0}, "groupes_8_0_10");
    GraineUtilisateur<TypeNetUtilisateurAvant_3_0_1>(ADossier, {3, 0, 0, 0}, "utilisateur_3_0_0");
    GraineUtilisateur<TypeNetUtilisateurAvant_3_0_2>(ADossier, {3, 0, 1, 0}, "utilisateur_3_0_1");
    GraineUtilisateur<TypeNetUtilisateurAvant_3_0_3>(ADossier, {3, 0, 2, 0}, "utilisateur_3_0_2");
    GraineUtilisateur<TypeNetUtilisateurAvant_4_0_1>(ADossier, {3, 9, 0, 0}, "utilisateur_3_9");
    GraineUtilisateur<TypeNetUtilisateurAvant_4_0_2>(ADossier, {4, 0, 1, 0}, "utilisateur_4_0_1");
    GraineUtilisateur<TypeNetUtilisateurAvant_4_0_3>(ADossier, {4, 0, 2, 0}, "utilisateur_4_0_2");
    GraineUtilisateur<TypeNetUtilisateurAvant_6_0_0>(ADossier, {5, 2, 0, 1}, "utilisateur_5_2");
    GraineUtilisateur<TypeNetUtilisateurAvant_6_0_1>(ADossier, {6, 0, 0, 0}, "utilisateur_6_0_0");
    GraineUtilisateur<TypeNetUtilisateurAvant_7_0_1>(ADossier, {6, 5, 0, 0}, "utilisateur_6_5");
    GraineUtilisateur<TypeNetUtilisateurAvant_8_0_0>(ADossier, {7, 5, 0, 0}, "utilisateur_7_5");
    GraineUtilisateur<TypeNetUtilisateurAvant_8_0_2>(ADossier, {8, 0, 1, 0}, "utilisateur_8_0_1");
    GraineUtilisateur<TypeNetUtilisateurAvant_8_0_4>(ADossier, {8, 0, 3, 0}, "utilisateur_8_0_3");
    GraineUtilisateur<TypeNetUtilisateurAvant_8_0_5>(ADossier, {8, 0, 4, 0}, "utilisateur_8_0_4");
    GraineUtilisateur<TypeNetUtilisateur>(ADossier, {8, 0, 8, 0}, "utilisateur_8_0_8");
    GraineUtilisateur<TypeNetUtilisateur>(ADossier, {8, 0, 10, 0}, "utilisateur_8_0_10");
    GraineUtilisateur<TypeNetUtilisateur>(ADossier, {8, 0, 11, 0}, "utilisateur_8_0_11");
    {
        // server profiles and old assignments; data servers with ports in text
        auto e = EcrivainDeVersion(&Secret(), {3, 9, 0, 0});
        TypeNetProfilServeurAvant_4_0_0 p;
        p.Ident = 10, p.Nom = QStringLiteral("Collège"), p.PortTcpEcoute = QStringLiteral("8080");
        (*e)->Ecrivain<TypeNetProfilServeurAvant_4_0_0>(QStringLiteral("ProfilServeur"), {p});
        (*e)->Ecrivain<TypeNetAffectationUtilisateurAvant_4_0_0>(QStringLiteral("AffectationUtilisateur"), {{20, 10, 5, 1}});
        Ecrire(ADossier, QStringLiteral("profils_3_9"), e->Flux());
        auto s = EcrivainDeVersion(&Secret(), {8, 0, 2, 0});
        TypeNetServeurDonneesAvant_8_0_3 sd;
        sd.Ident = 1, sd.NomSysteme = QStringLiteral("A"), sd.ParametresPublicationV1.PortTcpEcoute = QStringLiteral("65537");
        (*s)->Ecrivain<TypeNetServeurDonneesAvant_8_0_3>(QStringLiteral("ServeurDonnees"), {sd});
        Ecrire(ADossier, QStringLiteral("serveurs_8_0_2"), s->Flux());
    }
}

// A console's base, with the subscriber that keeps the servers' running states (owned by the
// tables).
struct TConsoleFuzz : TBaseUTIPersistee<TNetBaseUTI>
{
    TConsoleFuzz() : TBaseUTIPersistee(&Secret(), TypeProduitVelloriaWorks::PVW_SCRIVO) {}
    TAbonneModificationEtatServeursUTI* Etats = NewObject<TAbonneModificationEtatServeursUTI>(T());
};

std::unique_ptr<TConsoleFuzz> NouvelleConsole() { return std::make_unique<TConsoleFuzz>(); }

// The base every input is read into: made once, set back to its first state after each input.
TConsoleFuzz& Console()
{
    static TConsoleFuzz* c = NouvelleConsole().release();   // kept for the process
    return *c;
}

// The input read into the base, then its last bytes as state notifications; what the read and
// the notifications said.
QByteArray Jouer(TConsoleFuzz& AConsole, const QByteArray& AOctets)
{
    QByteArray issue;
    try {
        const RefPtr<IResultat> r = AConsole.Lire(AOctets);
        issue += TextesResultat(r.Get()).join(QLatin1Char('|')).toUtf8();
    } catch (const std::exception& E) {
        issue += "! " + TexteException(E).toUtf8();
    }
    // the last bytes as state notifications: number (4 bytes), state, then "used by" of any length
    auto* etats = AConsole.Etats;
    QByteArray reste = AOctets.right(64);
    while (reste.size() >= 5) {
        uint32_t numero = 0;
        std::memcpy(&numero, reste.constData(), 4);
        const auto etat = TypeEtatServeur(uint8_t(reste[4]) % 3);
        const qsizetype longueur = std::min<qsizetype>(reste.size() - 5, uint8_t(reste[4]) / 3 % 20);
        const QByteArray utilisePar = reste.mid(5, longueur);
        try {
            etats->SurModificationEtatServeurDonnees(numero % 4, etat, utilisePar);
            etats->SurModificationEtatServeurSecondaire(numero / 4 % 4, etat, utilisePar);
        } catch (const std::exception& E) {
            issue += "! " + TexteException(E).toUtf8();
        }
        reste = reste.mid(5 + longueur);
    }
    return issue;
}

// What an input did: what it said and the base it left.
QStringList Empreinte(TConsoleFuzz& AConsole, const QByteArray& AIssue)
{
    return QStringList{QString::fromUtf8(AIssue)} + EmpreinteBase(AConsole.Base.get(), AConsole.T());
}

} // namespace

// As the HTML target's: memory handed out is not filled, freed memory waits in a smaller
// quarantine, and eight frames name where a block came from (recording thirty for each of the
// base's many blocks was a fifth of the profile; the seeds run a tenth faster). The
// environment can still ask for more.
extern "C" const char* __asan_default_options()
{
    return "max_malloc_fill_size=0:quarantine_size_mb=32:malloc_context_size=8";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // the entropic schedule's bookkeeping of each edge weighs more than these inputs' own work (a
    // grown corpus ran 1.3 to 7 times as many inputs without it): the plain one, unless asked
    AjouterOptionParDefaut(argc, argv, "-entropic=0");
    // every enciphered table read ahead on the second thread, as large ones are
    TCustomNetTable::DefinirSeuilLectureAnticipee(1);
    const QByteArray dossier = qgetenv("FUZZ_PROFILS_GRAINES");
    if (!dossier.isEmpty()) EcrireGraines(QString::fromLocal8Bit(dossier));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    const QByteArray octets(reinterpret_cast<const char*>(AData), qsizetype(ATaille));
    static const bool verifier = !qgetenv("FUZZ_PROFILS_VERIFIER").isEmpty();
    // The base is set back once the input is done: what the input made is freed within it, so
    // that libFuzzer does not take it for a leak and replay the input to look for one.
    TConsoleFuzz& console = Console();
    struct TRemise
    {
        TConsoleFuzz& Console;
        ~TRemise() { Console.Reinitialiser(); }
    } remise{console};
    if (!verifier) {
        Jouer(console, octets);
        return 0;
    }
    // the kept base, after all the inputs before, ends as a new one does
    const auto jouerNeuve = [&] {
        const auto neuve = NouvelleConsole();
        return Empreinte(*neuve, Jouer(*neuve, octets));
    };
    const QStringList garde = Empreinte(console, Jouer(console, octets));
    const QStringList attendu = jouerNeuve();
    if (!EmpreintesConcordent(garde, attendu, jouerNeuve())) {
        std::fprintf(stderr, "reused:\n%s\nnew:\n%s\n", qPrintable(garde.join(QLatin1Char('\n'))),
                     qPrintable(attendu.join(QLatin1Char('\n'))));
        __builtin_trap();
    }
    return 0;
}

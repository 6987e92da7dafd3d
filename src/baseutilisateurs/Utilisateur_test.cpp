/*
 * Checks the user table's behaviour through its public methods, then the reference counting done
 * when a TypeUtilisateur is copied. The table tests build a fresh TTablesBUEssai, create users
 * through its helper or through CreerAvecControle, and look at what searches return and which
 * exceptions refused changes raise. The copy test needs no table: it finds the byte arrays and
 * strings inside a user by offset, fills them from allocations of several kinds, and compares
 * reference counts before and after copies, assignments and a move. The order of steps matters
 * there, because counts are recorded just before the operation they are compared with.
 */
#include "baseutilisateurs/TablesBUEssai_testsupport.h"
#include "core/containers/CollationService.h"
#include "sessions/types/FormatIdentite.h"
#include "serialisation/types/InfosChamps.h"
#include <QFile>
#include <map>
#include <gtest/gtest.h>

namespace {

using F = TypeFonctionUtilisateur;

// One line of the shared pairs file: two logins and whether they must count as the same one.
struct TypePaireLogins
{
    QString A, B;
    bool Egal;
};

// The pairs the servers' side shares: login A, login B, "egal" or "different", a remark.
std::vector<TypePaireLogins> PairesLogins()
{
    // PAIRES_LOGINS is a path supplied as a macro by the build. A file that cannot be opened gives
    // an empty list, which the calling test turns into a failure with its ASSERT_FALSE.
    QFile f(QStringLiteral(PAIRES_LOGINS));
    if (!f.open(QIODevice::ReadOnly)) return {};
    std::vector<TypePaireLogins> r;
    for (const QString& ligne : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char('#'))) continue;
        const QStringList c = ligne.split(QLatin1Char('\t'));
        // Columns are separated by tabs and a line with fewer than three is passed over. Anything
        // but the exact word "egal" in the third column reads as different; a remark in a fourth
        // column is not looked at.
        if (c.size() >= 3) r.push_back({c[0], c[1], c[2] == QStringLiteral("egal")});
    }
    return r;
}

// Create gives a login the default comparison mode, where accents still count. Replacing the mode
// with the index's own options makes the searched login as tolerant as the index order, so
// "Jérôme" can find "jerome".
TypeLoginChiffre LoginSansCasseNiAccents(const QString& ATexte)
{
    TypeLoginChiffre l = TypeLoginChiffre::Create(ATexte);
    l.FModeComparaison = OptionsComparaisonLoginIndex;
    return l;
}

TEST(Utilisateur, LoginsEgauxSansCasseNiAccentsCommeLesServeurs)
{
    const std::vector<TypePaireLogins> paires = PairesLogins();
    ASSERT_FALSE(paires.empty());
    for (const TypePaireLogins& p : paires) {
        SCOPED_TRACE((p.A + QStringLiteral(" / ") + p.B).toStdString());
        // A new base for each pair, so that a login created for an earlier pair can neither be
        // found nor cause a refusal here.
        TTablesBUEssai b;
        const uint32_t a = b.Utilisateur(p.A);
        // The search runs before the second login is created, so a hit can only be the user made
        // from the first login.
        EXPECT_EQ(b.Utilisateurs->TrouverParLogin(LoginSansCasseNiAccents(p.B)), p.Egal ? a : 0u);
        if (p.Egal) {
            // Equality must hold for creation as well as for search: the second login is refused,
            // and the count of one shows that the refused record was not left behind.
            EXPECT_THROW(b.Utilisateur(p.B), EExceptionCreationImpossible);
            EXPECT_EQ(b.Utilisateurs->NbArticles(), 1);
        } else {
            EXPECT_NE(b.Utilisateur(p.B), 0u);
        }
    }
}

// Finding an entry in the login index is not enough for TrouverParLogin. The index ignores
// accents, so "Jérôme" and "jerome" fall together in it, yet the search gives 0 unless the two
// logins are also equal as values under their comparison modes.
TEST(Utilisateur, UnLoginPlusStrictDoitAussiEtreLaMemeValeur)
{
    TTablesBUEssai b;
    const uint32_t u = b.Utilisateur(QStringLiteral("jerome"));
    TypeLoginChiffre strict = TypeLoginChiffre::Create(QStringLiteral("JEROME"));
    strict.FModeComparaison = 0;
    // under the stored login's mode case is still ignored, accents are not
    EXPECT_EQ(b.Utilisateurs->TrouverParLogin(strict), u);
    strict = TypeLoginChiffre::Create(QStringLiteral("Jérôme"));
    strict.FModeComparaison = 0;
    EXPECT_EQ(b.Utilisateurs->TrouverParLogin(strict), 0u);
    // Same text as just before, with only the mode changed: once the searched login also ignores
    // accents, the user is found.
    strict.FModeComparaison = OptionsComparaisonLoginIndex;
    EXPECT_EQ(b.Utilisateurs->TrouverParLogin(strict), u);
    // a login in clear takes the default mode of logins: case ignored, accents not
    EXPECT_EQ(b.Utilisateurs->TrouverParLoginEnClair(QStringLiteral("JEROME")), u);
    EXPECT_EQ(b.Utilisateurs->TrouverParLoginEnClair(QStringLiteral("jérôme")), 0u);
}

TEST(Utilisateur, ValeursParDefautEtNomPrenomUniques)
{
    TTablesBUEssai b;
    TypeUtilisateur u{};
    b.Utilisateurs->ValeursParDefaut(u);
    // These are the functions a new user starts with. LecturesParNumero relies on them when it
    // expects an ordinary user to be a potential base administrator.
    EXPECT_EQ(u.FonctionsUtilisateur, (TypeFonctionsUtilisateur{F::FU_UtilisateurBase, F::FU_AdminBasePotentiel}));
    EXPECT_TRUE(u.Synchronise);
    EXPECT_TRUE(u.SecretAuthentification.Login.EnClair().isEmpty());
    EXPECT_GT(u.SecretAuthentification.DateModif_, 0.0);
    EXPECT_EQ(u.GestionDoubleAuthentification.Mode, TypeModeGestionDoubleAuthentification::MGDA_PasEncoreChoisi);

    b.Utilisateur(QStringLiteral("pdurand"), QStringLiteral("Durand"), QStringLiteral("Paul"));
    // The login differs from the first user's, so only the pair of family name and first name can
    // cause this refusal. The next creation keeps "Durand" but changes the first name, and is
    // accepted.
    EXPECT_THROW(b.Utilisateur(QStringLiteral("pdurand2"), QStringLiteral("Durand"), QStringLiteral("Paul")),
                 EExceptionCreationImpossible);
    const uint32_t autre = b.Utilisateur(QStringLiteral("pdurand3"), QStringLiteral("Durand"), QStringLiteral("Pierre"));
    EXPECT_EQ(b.Utilisateurs->TrouverParNomPrenom(QStringLiteral("Durand"), QStringLiteral("Pierre")), autre);
    EXPECT_EQ(b.Utilisateurs->TrouverParNomPrenom(QStringLiteral("Durand"), QStringLiteral("Jean")), 0u);
}

TEST(Utilisateur, ReferencesGeographiques)
{
    TTablesBUEssai b;
    TypeVilleBU v{0, QStringLiteral("Rennes")};
    const uint32_t rennes = b.Villes->CreerAvecControle(v);
    TypeUtilisateur u{};
    b.Utilisateurs->ValeursParDefaut(u);
    u.Nom = QStringLiteral("Sans lieu");
    u.SecretAuthentification.Login = TypeLoginChiffre::Create(QStringLiteral("sanslieu"));
    // The three place numbers are still 0 here, which means no place: a reference of 0 is not
    // looked up, so the creation passes.
    EXPECT_NE(b.Utilisateurs->CreerAvecControle(u), 0u);
    u.Nom = QStringLiteral("Ailleurs");
    u.SecretAuthentification.Login = TypeLoginChiffre::Create(QStringLiteral("ailleurs"));
    // Rennes is the only city in the table, so the number after it designates none and the
    // creation must be refused.
    u.NumeroVille = rennes + 1;
    EXPECT_THROW(b.Utilisateurs->CreerAvecControle(u), EExceptionReferencementInvalide);
    u.NumeroVille = rennes;
    // The same login and name as in the refused attempt are accepted now, which also shows that
    // the refusal left nothing in the unique indexes.
    const uint32_t n = b.Utilisateurs->CreerAvecControle(u);
    // A city cannot be deleted while a user refers to it. The user has to go first, after which
    // the same deletion succeeds.
    EXPECT_THROW(b.Villes->SupprimerAvecControle(std::vector<uint32_t>{rennes}), EExceptionReferencementArticleSurSuppression);
    b.Utilisateurs->SupprimerAvecControle(std::vector<uint32_t>{n});
    b.Villes->SupprimerAvecControle(std::vector<uint32_t>{rennes});
    EXPECT_EQ(b.Villes->NbArticles(), 0);
}

// The list's sort takes the login key the base keeps only for the very text the base gave, and
// the key is that of the text.
TEST(Utilisateur, CleDeTriDuLoginGardeePourLeTexteQueLaBaseADonne)
{
    TTablesBUEssai b;
    const uint32_t u = b.Utilisateur(QStringLiteral("pdurand"));
    const QString login = b.Utilisateurs->LoginEnClair(u);
    QByteArray attendue;
    ASSERT_TRUE(CleTriUtilisateur(WinLocale::NORM_IGNORECASE, QStringView(login), attendue));
    const QByteArray* cle = b.Utilisateurs->CleTriLoginEnClair(u, login, WinLocale::NORM_IGNORECASE);
    ASSERT_NE(cle, nullptr);
    EXPECT_EQ(*cle, attendue);
    // The same address, not just an equal key: the second call hands back the kept key instead of
    // making another.
    EXPECT_EQ(b.Utilisateurs->CleTriLoginEnClair(u, login, WinLocale::NORM_IGNORECASE), cle);
    // other flags give that order's key
    ASSERT_TRUE(CleTriUtilisateur(0, QStringView(login), attendue));
    // Only one key is kept per user, with the flags it was made under, so asking for other flags
    // replaces it. The earlier pointer is not read again after this call.
    const QByteArray* sansCasse = b.Utilisateurs->CleTriLoginEnClair(u, login, 0);
    ASSERT_NE(sansCasse, nullptr);
    EXPECT_EQ(*sansCasse, attendue);
    // an equal text of its own, no login, a number the base does not hold: the caller keys it
    const QString copie(login.constData(), login.size());
    EXPECT_EQ(b.Utilisateurs->CleTriLoginEnClair(u, copie, 0), nullptr);
    EXPECT_EQ(b.Utilisateurs->CleTriLoginEnClair(u, QString(), 0), nullptr);
    EXPECT_EQ(b.Utilisateurs->CleTriLoginEnClair(u + 1000, login, 0), nullptr);
}

TEST(Utilisateur, LecturesParNumero)
{
    TTablesBUEssai b;
    TypeUtilisateur u{};
    b.Utilisateurs->ValeursParDefaut(u);
    u.SecretAuthentification.Login = TypeLoginChiffre::Create(QStringLiteral("Anonyme"));
    u.Nom = QLatin1String("");
    u.Email = b.Utilisateurs->ChiffrerChaineSensible(QStringLiteral("a@exemple.fr"));
    u.FonctionsUtilisateur.Inclure(F::FU_SuperAdministrateur);
    const uint32_t anonyme = b.Utilisateurs->CreerAvecControle(u);
    const uint32_t durand = b.Utilisateur(QStringLiteral("pdurand"), QStringLiteral("Durand"), QStringLiteral("Paul"));

    // Under format 0 this user's identity is its login text, whereas the next check expects the
    // family name and first name put together by FormaterIdentite.
    EXPECT_EQ(b.Utilisateurs->GetIdentite(anonyme, 0), QStringLiteral("Anonyme"));
    EXPECT_EQ(b.Utilisateurs->GetIdentite(durand, 2), FormaterIdentite(QStringLiteral("Durand"), {QStringLiteral("Paul")},
                                                                        QStringLiteral("Paul"), QString(), 2));
    // 99 is a number no user has here. The reads by number answer it with empty values or false
    // rather than an exception.
    EXPECT_EQ(b.Utilisateurs->GetIdentite(99, 0), QString());
    EXPECT_EQ(b.Utilisateurs->GetEmail(anonyme), QStringLiteral("a@exemple.fr"));
    EXPECT_EQ(b.Utilisateurs->GetEmail(99), QString());
    EXPECT_EQ(b.Utilisateurs->GetLogin(durand).EnClair(), QStringLiteral("pdurand"));
    EXPECT_TRUE(b.Utilisateurs->GetLogin(99).EnClair().isEmpty());
    EXPECT_TRUE(b.Utilisateurs->EstSuperAdministrateurDeNumero(anonyme));
    EXPECT_FALSE(b.Utilisateurs->EstSuperAdministrateurDeNumero(durand));
    EXPECT_TRUE(b.Utilisateurs->EstAdminBasePotentiel(durand));
    EXPECT_FALSE(b.Utilisateurs->EstAdminBasePotentiel(99));
    EXPECT_EQ(b.Utilisateurs->TrouverPremierAvecFonction(F::FU_SuperAdministrateur), anonyme);
    // Neither user has this function, nor the value 8 tried next, so both searches run through the
    // users and end with 0.
    EXPECT_EQ(b.Utilisateurs->TrouverPremierAvecFonction(F::FU_SPRHistorique), 0u);
    EXPECT_EQ(b.Utilisateurs->TrouverPremierAvecFonction(static_cast<F>(8)), 0u);

    // The two static methods work on this local copy; nothing is written back to the table.
    TypeUtilisateur v = b.Utilisateurs->GetArticle(durand);
    TXiUtilisateur::SetConnexionInterdite(v, true);
    EXPECT_TRUE(TXiUtilisateur::EstConnexionInterdite(v));
    TXiUtilisateur::SetConnexionInterdite(v, false);
    EXPECT_FALSE(TXiUtilisateur::EstConnexionInterdite(v));
}

TEST(Utilisateur, SuperviseurProtegeJusquAuVidage)
{
    TTablesBUEssai b;
    const uint32_t spr = b.Utilisateur(QStringLiteral("SPR"));
    EXPECT_TRUE(b.Utilisateurs->PeutModifier(spr));
    {
        // The supervisor number and the set of protected users are kept beside the records, so the
        // table's saved state has to carry them too. Rolling back must restore both, and the
        // checks after the block see neither set.
        TypeTransactionXi t{b.Utilisateurs->DebuterTransaction()};
        b.Utilisateurs->SetNumeroSPR(spr);
        b.Utilisateurs->ProtegerArticle(spr);
        t.Rollback();
    }
    EXPECT_FALSE(b.Utilisateurs->EstSPR(spr));
    EXPECT_TRUE(b.Utilisateurs->PeutModifier(spr));

    b.Utilisateurs->SetNumeroSPR(spr);
    b.Utilisateurs->ProtegerArticle(spr);
    // The two settings are checked separately: EstSPR compares with the stored number, while
    // PeutModifier refuses a protected user.
    EXPECT_TRUE(b.Utilisateurs->EstSPR(spr));
    EXPECT_FALSE(b.Utilisateurs->PeutModifier(spr));
    // Emptying the table also forgets the protection and the supervisor number; otherwise a later
    // user given the same number would inherit them.
    b.Utilisateurs->Vider();
    EXPECT_TRUE(b.Utilisateurs->PeutModifier(spr));
    EXPECT_FALSE(b.Utilisateurs->EstSPR(spr));
}

// Where a user's byte arrays and strings lie, found from its declared fields (a field added to the
// user is found here too).
struct TypeValeursUtilisateur
{
    std::vector<int32_t> Octets;   // offsets of the QByteArray fields
    std::vector<int32_t> Textes;   // of the QString fields
};

const TypeValeursUtilisateur& ValeursUtilisateur()
{
    // Built once, on the first call, then shared by every caller. Only fields typed exactly
    // QByteArray or QString are kept, and their offsets count from the start of the
    // TypeUtilisateur, as ValeurA expects.
    static const TypeValeursUtilisateur v = [] {
        TypeValeursUtilisateur r;
        const std::unique_ptr<TInfosChamps> infos = TInfosChamps::Pour<TypeUtilisateur>();
        for (const TInfoChamp* c : infos->GetListeChamps()) {
            if (c->FTypeChamp == TypeChampDe<QByteArray>()) r.Octets.push_back(c->FOffset);
            else if (c->FTypeChamp == TypeChampDe<QString>()) r.Textes.push_back(c->FOffset);
        }
        return r;
    }();
    return v;
}

// T must be the type the offset was listed under: QByteArray for Octets, QString for Textes. The
// cast checks nothing, so a mismatch would read one type's memory as the other.
template <typename T>
T& ValeurA(TypeUtilisateur& AUtilisateur, int32_t AOffset)
{
    return *reinterpret_cast<T*>(reinterpret_cast<char*>(&AUtilisateur) + AOffset);
}

// A block of values as a record's read leaves them: several values referencing one allocation.
struct TBlocEssai
{
    QByteArray Bloc{4096, Qt::Uninitialized};
    // Offset of the next free byte. Nothing compares it with the 4096 bytes available, so the
    // texts used must stay short: "source" takes 16 bytes in either form, which leaves room for
    // 256 values.
    qsizetype Libre = 0;

    QArrayData* D() { return Bloc.data_ptr().d_ptr(); }
    QByteArray Octets(const char* ATexte)
    {
        const qsizetype n = qsizetype(std::strlen(ATexte));
        char* p = Bloc.data() + Libre;
        std::memcpy(p, ATexte, size_t(n));
        // Advances by the length plus at least one byte, rounded up to a multiple of 16: 6 gives
        // 16, and 16 gives 32. Offsets stay even, as the char16_t values written by Texte need.
        Libre += (n + 16) & ~qsizetype(15);
        // A DataPointer built from a header, an address and a length takes over a reference
        // without counting it. The reference is added here first, since the returned value's
        // destructor will give one back.
        D()->ref();
        return QByteArray(QByteArray::DataPointer(static_cast<QTypedArrayData<char>*>(D()), p, n));
    }
    QString Texte(const char* ATexte)
    {
        const qsizetype n = qsizetype(std::strlen(ATexte));
        auto* p = reinterpret_cast<char16_t*>(Bloc.data() + Libre);
        for (qsizetype i = 0; i < n; ++i) p[i] = char16_t(ATexte[i]);
        // Same rounding as in Octets, applied to bytes: 6 characters take 12 bytes and advance by
        // 16.
        Libre += (2 * n + 16) & ~qsizetype(15);
        D()->ref();
        return QString(QString::DataPointer(static_cast<QTypedArrayData<char16_t>*>(D()), p, n));
    }
};

int32_t References(QArrayData* AD)
{
    return AD->ref_.loadRelaxed();
}

TEST(Utilisateur, UneCopieRetientEtRendChaqueValeurUneFois)
{
    const TypeValeursUtilisateur& champs = ValeursUtilisateur();
    // With no offsets the loops below would compare nothing and the test would pass without
    // checking a thing.
    ASSERT_FALSE(champs.Octets.empty());
    ASSERT_FALSE(champs.Textes.empty());
    // how the i-th value (byte arrays first, then strings) of a user is made
    enum Genre { DuBlocA, DuBlocB, Propre, Brute, Vide };
    struct TypeCas
    {
        const char* Nom;
        Genre (*Genre)(size_t);
    };
    // Each function receives the rank of a value and says how to make it. For the mixed case,
    // ranks 0 to 6 give Vide, DuBlocB, Propre, DuBlocA, Brute, Vide, DuBlocA: rank 0 is forced to
    // Vide, and the table of six repeats from there.
    const TypeCas cas[] = {
        {"toutes dans un bloc", [](size_t) { return DuBlocA; }},
        {"chacune la sienne", [](size_t) { return Propre; }},
        // the first value empty, then two blocks, values of their own, raw data and empty ones
        {"melange", [](size_t i) { return i == 0 ? Vide : std::array{DuBlocA, DuBlocB, Propre, DuBlocA, Brute, Vide}[i % 6]; }},
        {"aucune", [](size_t) { return Vide; }},
    };
    static const char brute[] = "brute";
    const auto remplir = [&](TypeUtilisateur& u, const TypeCas& ACas, TBlocEssai& A, TBlocEssai& B, const char* ATexte) {
        // The rank runs on from the byte arrays into the strings, so the mixed case does not start
        // over at the first string.
        size_t i = 0;
        for (int32_t o : champs.Octets) {
            QByteArray& v = ValeurA<QByteArray>(u, o);
            switch (ACas.Genre(i++)) {
            case DuBlocA: v = A.Octets(ATexte); break;
            case DuBlocB: v = B.Octets(ATexte); break;
            case Propre: v = QByteArray(ATexte); break;
            // fromRawData points at the characters without owning them, so they must outlive every
            // user filled here, hence the static array. 5 is the length without the final zero.
            case Brute: v = QByteArray::fromRawData(brute, 5); break;
            case Vide: break;
            }
        }
        for (int32_t o : champs.Textes) {
            QString& v = ValeurA<QString>(u, o);
            switch (ACas.Genre(i++)) {
            case DuBlocA: v = A.Texte(ATexte); break;
            case DuBlocB: v = B.Texte(ATexte); break;
            case Propre: v = QString::fromLatin1(ATexte); break;
            case Brute: v = QString::fromRawData(reinterpret_cast<const QChar*>(u"brute"), 5); break;
            case Vide: break;
            }
        }
        // Values other than the defaults, so that a copy which handled only the arrays and strings
        // would be noticed by memes.
        u.Ident = 7;
        u.NumeroVille = 3;
        u.DateGenerationMotDePasseTelechargementCertificat = 2.5;
        u.Synchronise = true;
        u.FonctionsUtilisateur = {F::FU_SuperAdministrateur};
    };
    // each allocation the user's values reference: its count of references (ACompter false), or
    // how many of the values reference it (true)
    const auto references = [&](TypeUtilisateur& u, bool ACompter) {
        std::map<QArrayData*, int32_t> r;
        const auto noter = [&](QArrayData* d) {
            // Raw and empty values have no allocation and are left out. If three values reference
            // one allocation, counting gives 3 for it, while the other mode gives its total number
            // of references, whoever holds them.
            if (d) r[d] = ACompter ? r[d] + 1 : References(d);
        };
        for (int32_t o : champs.Octets) noter(ValeurA<QByteArray>(u, o).data_ptr().d_ptr());
        for (int32_t o : champs.Textes) noter(ValeurA<QString>(u, o).data_ptr().d_ptr());
        return r;
    };
    const auto memes = [&](TypeUtilisateur& u, TypeUtilisateur& v) {
        for (int32_t o : champs.Octets) {
            const QByteArray& x = ValeurA<QByteArray>(u, o);
            const QByteArray& y = ValeurA<QByteArray>(v, o);
            // Compares addresses and lengths, not contents: a copy that duplicated the bytes would
            // fail.
            EXPECT_TRUE(x.constData() == y.constData() && x.size() == y.size()) << o;
        }
        for (int32_t o : champs.Textes) {
            const QString& x = ValeurA<QString>(u, o);
            const QString& y = ValeurA<QString>(v, o);
            EXPECT_TRUE(x.constData() == y.constData() && x.size() == y.size()) << o;
        }
        EXPECT_EQ(v.Ident, u.Ident);
        EXPECT_EQ(v.NumeroVille, u.NumeroVille);
        EXPECT_EQ(v.DateGenerationMotDePasseTelechargementCertificat, u.DateGenerationMotDePasseTelechargementCertificat);
        EXPECT_EQ(v.Synchronise, u.Synchronise);
        EXPECT_EQ(v.FonctionsUtilisateur, u.FonctionsUtilisateur);
    };
    for (const TypeCas& c : cas) {
        // Every kind of source is assigned over every kind of target, sixteen combinations, since
        // an assignment has to let go of one set of values and take on another.
        for (const TypeCas& ca : cas) {
            SCOPED_TRACE(std::string(c.Nom) + " sur " + ca.Nom);
            // The source and the target draw on different blocks, so the counts of one are not
            // mixed with those of the other.
            TBlocEssai a, b, aa, ab;
            TypeUtilisateur source;
            remplir(source, c, a, b, "source");
            const std::map<QArrayData*, int32_t> avant = references(source, false);
            const std::map<QArrayData*, int32_t> parValeur = references(source, true);
            // every allocation of the source's referenced once more for each of its values
            const auto partagees = [&](TypeUtilisateur& u) {
                EXPECT_EQ(references(u, true), parValeur);
                // For a value with an allocation of its own, the count before is 1 and one value
                // uses it, so 2 is expected once copied. A missed reference or one taken twice
                // both show up.
                for (const auto& [d, n] : references(u, false)) EXPECT_EQ(n, avant.at(d) + parValeur.at(d));
            };
            {
                TypeUtilisateur copie(source);
                memes(source, copie);
                partagees(copie);
            }
            // The copy has just been destroyed, so the counts must be exactly those recorded
            // before it was made.
            EXPECT_EQ(references(source, false), avant);
            {
                // assigned over values of its own: each is let go once
                TypeUtilisateur autre;
                remplir(autre, ca, aa, ab, "autre");
                // Holds a second reference to each allocation of the target. Without it the
                // assignment could free them, and the addresses kept in autreAvant could no longer
                // be read.
                const TypeUtilisateur garde(autre);
                const std::map<QArrayData*, int32_t> autreAvant = references(autre, false);
                const std::map<QArrayData*, int32_t> autreParValeur = references(autre, true);
                autre = source;
                memes(source, autre);
                partagees(autre);
                // The counts were recorded with garde already in place. A value with its own
                // allocation goes from 2 to 1: the target's reference is gone and garde's remains.
                for (const auto& [d, n] : autreAvant) EXPECT_EQ(References(d), n - autreParValeur.at(d));
                // An assignment that emptied its own values before sharing the source's would have
                // nothing left to share here.
                autre = static_cast<const TypeUtilisateur&>(autre);   // itself: nothing changes
                memes(source, autre);
                partagees(autre);
                // A move hands the references over without counting: the expected counts are the
                // same as before it, and the user moved from is left referencing no allocation.
                TypeUtilisateur deplace(std::move(autre));
                memes(source, deplace);
                partagees(deplace);
                EXPECT_TRUE(references(autre, true).empty());
            }
            EXPECT_EQ(references(source, false), avant);
        }
    }
}

} // namespace

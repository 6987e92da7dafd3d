/*
 * Tests the password field through a probe class that exposes the policy message, and the family
 * field against a test base whose creation services are replaced by fakes. The fakes write
 * straight into the base's tables, so the field finds through the indexes what it has just asked
 * for. A shared journal can make them fail, which shows how the field behaves when a creation is
 * refused. The family cases run in sequence on one base, so their order matters.
 */
#include "baseutilisateurs/BaseUTIEssai_testsupport.h"
#include "baseutilisateurs/import/ChampsImportMotDePasseFamilles.h"
#include <gtest/gtest.h>

namespace {

using O = TypeOptionGenerationMotDePasse;

// Lets a test put a value in place to ask for its message.
class TChampMotDePasseSonde : public TChampImportMotDePasseMD
{
    VW_CLASS(TChampMotDePasseSonde, TChampImportMotDePasseMD)
public:
    using inherited::inherited;
    QString Message(const QString& AValeur)
    {
        // Set on every call, because the check replaces a refused value with the default.
        FVal = AValeur;
        return ValiderMotDePasse();
    }
};

} // namespace

// Runs each password through SetFrom with and without auto-correction, then compares the full
// message.
TEST(ChampImportMotDePasseMD, Politique)
{
    struct Cas
    {
        const char* nom;
        int32_t longueurMin;
        TypeOptionsGenerationMotDePasse options;
        const char* motDePasse;
        const char* lignes;   // after the header; empty when the password is accepted
    };
    // In the second case " abcdef1 " has 9 characters and passes the minimum of 8; trimmed to 7 it
    // would be refused, which proves that the spaces are kept. "12345" is long enough for 4 but
    // has neither a letter nor a special character. "Dupont" is refused through "dupont", whatever
    // the capitals.
    const Cas cas[] = {
        {"six lettres contre 8 avec chiffres", 8, {O::OGMDP_AvecAuMoinsUnChiffre}, "abcdef",
         "- contenir au moins 8 caractères\r\n- contenir au moins un caractère numérique\r\n"},
        {"accepté, espaces gardés", 8, {O::OGMDP_AvecAuMoinsUnChiffre}, " abcdef1 ", ""},
        {"lettre et spécial", 4, {O::OGMDP_AvecAuMoinsUneLettre, O::OGMDP_AvecAuMoinsUnCaractereSpecial}, "12345",
         "- contenir au moins une lettre\r\n- contenir au moins un caractère spécial\r\n"},
        {"casse", 0, {O::OGMDP_AvecMelangeMinusculeMajuscule}, "abcdef", "- mélanger des minuscules et des majuscules\r\n"},
        {"mot interdit", 0, {}, "Dupont", "- être différent du nom et de l'identifiant\r\n"},
        {"vide sans minimum", 0, {}, "", ""},
    };
    for (const Cas& c : cas) {
        TChampMotDePasseSonde champ(QStringLiteral("MotDePasse"), false);
        // With no base this just resets the default, the maximum and the forbidden strings. It has
        // to come before AjouterMotInterdit, whose entries it would erase.
        champ.InitialiserOptions(nullptr);
        champ.SetOptions(c.longueurMin, c.options);
        champ.AjouterMotInterdit(QStringLiteral("dupont"));
        // Added twice on purpose: the list must still hold one entry.
        champ.AjouterMotInterdit(QStringLiteral("dupont"));
        EXPECT_EQ(champ.MotsInterdits().size(), 1) << c.nom;
        const QString texte = QString::fromUtf8(c.motDePasse);
        const bool accepte = !*c.lignes;
        // Neither mode may raise: in the text format a refusal is kept as a message instead.
        for (bool autoCorrection : {false, true}) {
            TOptionsFormatImportExport format;
            // Without this reset, the value left by the first pass could hide a failure in the
            // second.
            champ.InitialiserValeur();
            // SetFrom takes its text by non-const reference, so it gets a copy.
            QString t = texte;
            EXPECT_NO_THROW(champ.SetFrom(t, &format, autoCorrection)) << c.nom;
            // A refused password leaves the default, which InitialiserOptions has emptied.
            EXPECT_EQ(champ.Val(), accepte ? texte : QString()) << c.nom;
            // The empty password with no minimum is accepted, yet the field does not count as
            // filled.
            EXPECT_EQ(champ.ValeurEstRenseignee(), accepte && !texte.isEmpty()) << c.nom;
        }
        // SetFrom has dropped a refused value, so the probe puts the text in again to obtain the
        // message.
        EXPECT_EQ(champ.Message(texte), accepte ? QString() : QStringLiteral("\r\nLe mot de passe doit :\r\n") + QString::fromUtf8(c.lignes))
            << c.nom;
    }
}

// The policy has to come from the base and replace what was set by hand.
TEST(ChampImportMotDePasseMD, PolitiqueDeLaBase)
{
    TBaseUTIEssai base;
    TChampMotDePasseSonde champ(QStringLiteral("MotDePasse"), false);
    // With a minimum of 0 and no option "aB1!" would be accepted, so a length message below can
    // only come from the base's own minimum.
    champ.SetOptions(0, {});
    champ.AjouterMotInterdit(QStringLiteral("x"));
    champ.InitialiserOptions(base.Base.get());
    EXPECT_TRUE(champ.MotsInterdits().isEmpty());
    const int32_t minimum = base->ParametresSaisieMotsDePasse()->GetTailleMinMotDePasse();
    ASSERT_GT(minimum, 2);
    // The password has four characters, so the length line appears for a minimum of 5 or more.
    EXPECT_TRUE(champ.Message(QStringLiteral("aB1!")).contains(QStringLiteral("- contenir au moins %1 caractères").arg(minimum)));
    // at most 32 characters when the format is not the text one
    TOptionsFormatImportExport delphi;
    delphi.SetTypeFormat(TypeFormatImportExport::ieFormatDelphi);
    QString long_ = QString(40, u'a');
    EXPECT_NO_THROW(champ.SetFrom(long_, &delphi, true));
}

namespace {

VW_BU_SERVICE_BOUCHONNE(IServiceFamilleBU, VW_SERVICE_IServiceFamilleBU)
VW_BU_SERVICE_BOUCHONNE(IServiceSousFamilleBU, VW_SERVICE_IServiceSousFamilleBU)
VW_BU_SERVICE_BOUCHONNE(IServiceRelationFamilleBU, VW_SERVICE_IServiceRelationFamilleBU)

// The creations applied to the base's tables, as the server's command flow would.
class TServiceFamilleFactice : public IServiceFamilleBUBouchonne
{
    VW_CLASS(TServiceFamilleFactice, IServiceFamilleBUBouchonne)
public:
    TServiceFamilleFactice(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseUTIEssai* ABase)
        : inherited(AListe, AJournal), FBase(ABase)
    {
    }
    // The journal is called before the table is touched: with Echec set, the test expects no row,
    // so nothing may be inserted ahead of that call.
    void Creer(const QString& ANom, TypeGenresFamillesBU AGenres, TSortie<uint32_t> ANumeroCree) override
    {
        Journal->Appel(QStringLiteral("Famille.Creer ") + ANom);
        TypeFamilleBU f{};
        f.GUID = TGUID::Creer();
        f.Nom = ANom;
        f.GenresFamilles = AGenres;
        // The field ignores this number and searches the index again, so the row itself has to be
        // in the table.
        ANumeroCree = (*FBase)->XiFamilleBU()->CreerAvecControle(f);
    }

private:
    TBaseUTIEssai* FBase;
};

class TServiceSousFamilleFactice : public IServiceSousFamilleBUBouchonne
{
    VW_CLASS(TServiceSousFamilleFactice, IServiceSousFamilleBUBouchonne)
public:
    TServiceSousFamilleFactice(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal, TBaseUTIEssai* ABase)
        : inherited(AListe, AJournal), FBase(ABase)
    {
    }
    // Same order as for families: journal first, then the row, attached to the family number
    // received.
    void Creer(const QString& ANom, uint32_t ANumeroFamille, TSortie<uint32_t> ANumeroCree) override
    {
        Journal->Appel(QStringLiteral("SousFamille.Creer ") + ANom);
        TypeSousFamilleBU s{};
        s.GUID = TGUID::Creer();
        s.Nom = ANom;
        s.NumeroFamille = ANumeroFamille;
        ANumeroCree = (*FBase)->XiSousFamilleBU()->CreerAvecControle(s);
    }

private:
    TBaseUTIEssai* FBase;
};

class TServiceRelationFamilleFactice : public IServiceRelationFamilleBUBouchonne
{
    VW_CLASS(TServiceRelationFamilleFactice, IServiceRelationFamilleBUBouchonne)
public:
    TServiceRelationFamilleFactice(TListeProxiesServicesInvocables* AListe, TJournalServicesFactices* AJournal,
                                   TBaseUTIEssai* ABase)
        : inherited(AListe, AJournal), FBase(ABase)
    {
    }
    void Creer(TypeGenreFamilleBU AGenreElement, uint32_t ANumeroElement, uint32_t ANumeroSousFamille,
               TSortie<uint32_t> ANumeroCree) override
    {
        Journal->Appel(QStringLiteral("Relation.Creer"));
        TypeRelationFamilleBU r{};
        r.GenreElement = AGenreElement;
        r.NumeroElement = ANumeroElement;
        r.NumeroSousFamille = ANumeroSousFamille;
        // The family is not among the arguments and is read from the sub-family's row. The field
        // then searches with both numbers and would not find a relation lacking the family.
        r.NumeroFamille = (*FBase)->XiSousFamilleBU()->GetArticle(ANumeroSousFamille).NumeroFamille;
        ANumeroCree = (*FBase)->XiRelationFamilleBU()->CreerAvecControle(r);
    }

private:
    TBaseUTIEssai* FBase;
};

// A test base wired to the three fakes. Members are destroyed in reverse order, so the fakes go
// before the journal they point to.
struct TBaseFamillesEssai : TBaseUTIEssai
{
    RefPtr<TInterlocuteur> Interlocuteur{NewObject<TInterlocuteur>(1)};
    TJournalServicesFactices Journal;
    RefPtr<TServiceFamilleFactice> Familles;
    RefPtr<TServiceSousFamilleFactice> SousFamilles;
    RefPtr<TServiceRelationFamilleFactice> Relations;

    TBaseFamillesEssai()
    {
        // The fakes receive the proxy list on construction; nothing else here registers them.
        TListeProxiesServicesInvocables* liste = Interlocuteur->GetListeProxies();
        Familles = NewObject<TServiceFamilleFactice>(liste, &Journal, this);
        SousFamilles = NewObject<TServiceSousFamilleFactice>(liste, &Journal, this);
        Relations = NewObject<TServiceRelationFamilleFactice>(liste, &Journal, this);
        // From here on the base's service requests go through this interlocutor, and so reach the
        // fakes.
        TSetupBaseXi::SetInterlocuteur(Base.get(), Interlocuteur.Get(), nullptr);
    }
    ~TBaseFamillesEssai()
    {
        // The base is detached before the list is emptied, so it no longer refers to the
        // interlocutor when the members are destroyed.
        TSetupBaseXi::SetInterlocuteur(Base.get(), nullptr, nullptr);
        Interlocuteur->GetListeProxies()->Vider();
    }
    // Writes to the table without going through a service: neither the journal nor the field's
    // counters see it.
    uint32_t Famille(const QString& ANom, TypeGenresFamillesBU AGenres)
    {
        TypeFamilleBU f{};
        f.GUID = TGUID::Creer();
        f.Nom = ANom;
        f.GenresFamilles = AGenres;
        return Base->XiFamilleBU()->CreerAvecControle(f);
    }
    // Returns 0 when no family bears the name.
    uint32_t ChercherFamille(const QString& ANom)
    {
        TypeFamilleBU cle{};
        cle.Nom = ANom;
        return Base->XiFamilleBU()->IndexNom()->Chercher(cle, 1);
    }
    // "family/sub-family" of each relation of the element, sorted.
    QStringList Liens(uint32_t AElement)
    {
        QStringList r;
        // Goes through the families of the user kind, so a link under a family without that kind
        // would not be listed.
        for (uint32_t f : Base->XiFamilleBU()->GetFamillesDuGenre(TypeGenreFamilleBU::GFBU_Utilisateur))
            for (uint32_t s : Base->XiRelationFamilleBU()->GetSousFamillesDeLElement(f, AElement, TypeGenreFamilleBU::GFBU_Utilisateur))
                r << Base->XiFamilleBU()->GetArticle(f).Nom + u'/' + Base->XiSousFamilleBU()->GetArticle(s).Nom;
        // Sorted so that comparisons do not depend on the order of the tables.
        r.sort();
        return r;
    }
};

} // namespace

// The field and the base are shared by all the cases: each one builds on the rows and counters
// left by the previous ones.
TEST(ChampImportFamillesUTI, CreerEtAssocier)
{
    using G = TypeGenreFamilleBU;
    TBaseFamillesEssai base;
    const uint32_t utilisateur = base.Utilisateur(QStringLiteral("jdupont"));
    // This family exists but is not of the user kind, so "<Profils>Admin" finds it and must add
    // nothing.
    const uint32_t groupes = base.Famille(QStringLiteral("Profils"), {G::GFBU_GroupeUtilisateurs});
    const QString trente(30, u'x');

    TChampImportFamillesUTI champ(QStringLiteral("Familles"), false, G::GFBU_Utilisateur);
    champ.SetBase(base.Base.get(), true);
    struct Cas
    {
        const char* nom;
        QString item;
        QStringList liensAttendus;   // added by this item
        int32_t familles, sousFamilles, relations;   // counters after the item
    };
    // "<Classe>3A" differs from the first item by one space, which the split trims, so the
    // counters stay at 1. "Option" names no family and creates one called "A renommer " with its
    // final space. The fifth item shares its first 30 characters with the fourth: the family
    // counter stays at 3 while the sub-family and relation counters move to 4.
    const Cas cas[] = {
        {"famille et sous-famille", QStringLiteral("<Classe> 3A"), {QStringLiteral("Classe/3A")}, 1, 1, 1},
        {"les mêmes : rien de créé", QStringLiteral("<Classe>3A"), {}, 1, 1, 1},
        {"sous-famille seule", QStringLiteral("Option"), {QStringLiteral("A renommer /Option")}, 2, 2, 2},
        {"noms de 40 caractères coupés à 30", u'<' + trente + QStringLiteral("AAAAAAAAAA>") + QString(40, u's'),
         {trente + u'/' + QString(30, u's')}, 3, 3, 3},
        {"même famille après le 30e caractère", u'<' + trente + QStringLiteral("BBBBBBBBBB>autre"),
         {trente + QStringLiteral("/autre")}, 3, 4, 4},
        {"famille sans le genre utilisateurs", QStringLiteral("<Profils>Admin"), {}, 3, 4, 4},
        {"famille seule : rien", QStringLiteral("<Classe>"), {}, 3, 4, 4},
    };
    QStringList liens;
    for (const Cas& c : cas) {
        champ.CreerEtAssocierUneFamille(c.item, int32_t(utilisateur));
        // Expected links accumulate, since the links of earlier items remain in the base.
        liens << c.liensAttendus;
        EXPECT_EQ(base.Liens(utilisateur), [&] {
            QStringList tries = liens;
            tries.sort();
            return tries;
        }()) << c.nom;
        EXPECT_EQ(champ.NbCreationFamille(), c.familles) << c.nom;
        EXPECT_EQ(champ.NbCreationSousFamille(), c.sousFamilles) << c.nom;
        EXPECT_EQ(champ.NbCreationRelationFamille(), c.relations) << c.nom;
    }
    // The refused item must not have left a sub-family under "Profils" either.
    EXPECT_TRUE(base->XiSousFamilleBU()->GetSousFamillesDeFamille(groupes).empty());
}

// Covers the three ways to end without a link: no right, a refusing service, no base.
TEST(ChampImportFamillesUTI, SansDroitEtEchecsDesServices)
{
    using G = TypeGenreFamilleBU;
    TBaseFamillesEssai base;
    const uint32_t utilisateur = base.Utilisateur(QStringLiteral("jdupont"));

    // without the right to link, families are made but the user is not linked
    TChampImportFamillesUTI sansDroit(QStringLiteral("Familles"), false, G::GFBU_Utilisateur);
    sansDroit.SetBase(base.Base.get(), false);
    sansDroit.CreerEtAssocierUneFamille(QStringLiteral("<Classe>3A"), int32_t(utilisateur));
    EXPECT_NE(base.ChercherFamille(QStringLiteral("Classe")), 0u);
    EXPECT_TRUE(base.Liens(utilisateur).isEmpty());
    EXPECT_EQ(sansDroit.NbCreationRelationFamille(), 0);

    // a service that refuses: nothing counted, nothing raised
    base.Journal.Echec = true;
    // A new field, so its counters start at zero.
    TChampImportFamillesUTI champ(QStringLiteral("Familles"), false, G::GFBU_Utilisateur);
    champ.SetBase(base.Base.get(), true);
    EXPECT_NO_THROW(champ.CreerEtAssocierUneFamille(QStringLiteral("<Niveau>Terminale"), int32_t(utilisateur)));
    EXPECT_EQ(base.ChercherFamille(QStringLiteral("Niveau")), 0u);
    EXPECT_EQ(champ.NbCreationFamille(), 0);
    // "Classe" exists since the first part and is found without a service; this time the refusal
    // falls on the sub-family.
    EXPECT_NO_THROW(champ.CreerEtAssocierUneFamille(QStringLiteral("<Classe>3B"), int32_t(utilisateur)));
    EXPECT_EQ(champ.NbCreationSousFamille(), 0);
    EXPECT_TRUE(base.Liens(utilisateur).isEmpty());

    // no base: nothing
    TChampImportFamillesUTI seul(QStringLiteral("Familles"), false, G::GFBU_Utilisateur);
    // Without a base the family step returns 0 and the item is dropped.
    EXPECT_NO_THROW(seul.CreerEtAssocierUneFamille(QStringLiteral("<A>B"), 1));
}

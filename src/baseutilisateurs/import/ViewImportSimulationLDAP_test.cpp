#include "baseutilisateurs/import/ChiffreurOptionsFormat.h"
#include "baseutilisateurs/import/SourceImportAvecSelection.h"
#include "baseutilisateurs/import/ViewImportSimulationLDAP.h"
#include "security/Brouilleur.h"
#include <gtest/gtest.h>

namespace {

using TVueLDAP = std::unique_ptr<TViewImportSimulationLDAP, FreeObjectDeleter>;

TVueLDAP NouvelleVueLDAP()
{
    return TVueLDAP(NewObject<TViewImportSimulationLDAP>());
}

void AjouterBlocLDAP(TProprietes& AProprietes, const QString& ACle, const QByteArray& ABloc)
{
    AProprietes.AjouterBlob(ACle, ABloc.constData(), int32_t(ABloc.size()));
}

// What the versions before 4 wrote: their cipher had a key built into the program.
QByteArray ChiffreAncien(const QString& ATexte)
{
    return TChiffreurOptionsFormat::ChiffrerAncienFormat(ATexte.toUtf8());
}

// A directory offering three attributes, as the schema lookup leaves it.
class TSourceSelectionEssai : public TSourceImportAvecSelection
{
    VW_CLASS(TSourceSelectionEssai, TSourceImportAvecSelection)
public:
    explicit TSourceSelectionEssai(TOptionsFormatImportExport* AOptions) : inherited(AOptions)
    {
        FTousChampsSource = {{QStringLiteral("person"), QStringLiteral("cn")},
                             {QStringLiteral("person"), QStringLiteral("sn")},
                             {QStringLiteral("inetOrgPerson"), QStringLiteral("mail")}};
        FChampSource = {QStringLiteral("cn"), QStringLiteral("sn"), QStringLiteral("mail")};
    }
    void InitialiserSource() override {}
    bool ProchainTupleImport() override { return false; }
    void ImporterTuple(TCorrespondanceImport*) override {}
    void GetEntreeCourante(QStringList&) override {}
    int32_t GetNumeroEntreeCourante() const override { return 0; }
};

} // namespace

TEST(ViewImportSimulationLDAP, VersionsAnciennesReluesPuisResauveesEnVersion4)
{
    const QString login = QStringLiteral("cn=admin,dc=exemple,dc=fr");
    const QString mdp = QStringLiteral("Sécret 1");
    const QString loginHexa = TypeLoginChiffre::Create(login).EnHexa();
    const QString mdpHexa = TypeMotDePasseChiffre::Create(mdp).EnHexa();
    struct Cas
    {
        int32_t version;
        std::function<void(TProprietes&)> remplir;
    };
    const Cas cas[] = {
        {1,
         [&](TProprietes& p) {
             p.Affecter(QStringLiteral("URL"), QStringLiteral("LDAP://annuaire"));
             p.Affecter(QStringLiteral("RACINE"), QStringLiteral("dc=exemple,dc=fr"));
             p.Affecter(QStringLiteral("LOGIN"), login);
             AjouterBlocLDAP(p, QStringLiteral("PWD"), BrouillerChaine(mdp));
         }},
        {2,
         [&](TProprietes& p) {
             p.Affecter(QStringLiteral("URL"), QStringLiteral("LDAP://annuaire"));
             p.Affecter(QStringLiteral("RACINE"), QStringLiteral("dc=exemple,dc=fr"));
             p.Affecter(QStringLiteral("LOGIN"), loginHexa);
             p.Affecter(QStringLiteral("PWD"), mdpHexa);
         }},
        {3,
         [&](TProprietes& p) {
             AjouterBlocLDAP(p, QStringLiteral("URL"), ChiffreAncien(QStringLiteral("LDAP://annuaire")));
             AjouterBlocLDAP(p, QStringLiteral("RACINE"), ChiffreAncien(QStringLiteral("dc=exemple,dc=fr")));
             AjouterBlocLDAP(p, QStringLiteral("LOGIN"), ChiffreAncien(loginHexa));
             AjouterBlocLDAP(p, QStringLiteral("PWD"), ChiffreAncien(mdpHexa));
         }},
    };
    for (const Cas& c : cas) {
        TProprietes general;
        if (c.version > 1) general.Affecter(QStringLiteral("VERSION"), c.version);
        general.Affecter(QStringLiteral("ANONYME"), false);
        general.Affecter(QStringLiteral("MEMORISERMDP"), true);
        c.remplir(general);
        TVueLDAP vue = NouvelleVueLDAP();
        vue->LireOptions(general);
        TViewSourceImportLDAP* s = vue->ViewSourceLDAP();
        EXPECT_EQ(vue->VersionProprietes(), c.version);
        EXPECT_EQ(s->URLServeur(), QStringLiteral("LDAP://annuaire")) << c.version;
        EXPECT_EQ(s->Racine(), QStringLiteral("dc=exemple,dc=fr")) << c.version;
        EXPECT_EQ(EnClairSiLisible(s->Login()), login) << c.version;
        EXPECT_EQ(EnClairSiLisible(s->Pwd()), mdp) << c.version;
        EXPECT_FALSE(s->CnxAnonyme());

        vue->EcrireOptions(general);
        EXPECT_EQ(general.Get(QStringLiteral("VERSION"), 0), 4) << c.version;
        EXPECT_EQ(general.Get(QStringLiteral("TYPEFORMAT"), QString()), QStringLiteral("LDAP"));
        // nothing readable at a glance: neither the clear texts nor the scrambled forms' hexadecimal
        for (const char* cle : {"URL", "RACINE", "LOGIN", "PWD"}) {
            const QByteArray bloc = general.GetBlob(QString::fromLatin1(cle));
            EXPECT_TRUE(bloc.startsWith("VWO1")) << cle << " v" << c.version;
            for (const QString& clair : {QStringLiteral("annuaire"), QStringLiteral("exemple"), loginHexa, mdpHexa})
                EXPECT_FALSE(bloc.contains(clair.toUtf8())) << cle;
        }
        TVueLDAP relue = NouvelleVueLDAP();
        relue->LireOptions(general);
        EXPECT_EQ(relue->VersionProprietes(), 4);
        EXPECT_EQ(relue->ViewSourceLDAP()->URLServeur(), QStringLiteral("LDAP://annuaire"));
        EXPECT_EQ(relue->ViewSourceLDAP()->Racine(), QStringLiteral("dc=exemple,dc=fr"));
        EXPECT_EQ(EnClairSiLisible(relue->ViewSourceLDAP()->Login()), login);
        EXPECT_EQ(EnClairSiLisible(relue->ViewSourceLDAP()->Pwd()), mdp);
        EXPECT_TRUE(relue->ViewSourceLDAP()->MemoPwd());
    }
}

TEST(ViewImportSimulationLDAP, PasDeMotDePasseSansMemorisation)
{
    TVueLDAP vue = NouvelleVueLDAP();
    TViewSourceImportLDAP* s = vue->ViewSourceLDAP();
    s->SetLogin(TypeLoginChiffre::Create(QStringLiteral("lecteur")));
    s->SetPwd(TypeMotDePasseChiffre::Create(QStringLiteral("motdepasse")));
    s->SetMemoPwd(true);
    TProprietes general;
    vue->EcrireOptions(general);
    ASSERT_TRUE(general.ProprieteExiste(QStringLiteral("PWD")));

    // the same tree saved again without the choice loses the earlier password
    s->SetMemoPwd(false);
    vue->EcrireOptions(general);
    EXPECT_FALSE(general.ProprieteExiste(QStringLiteral("PWD")));
    EXPECT_FALSE(general.Get(QStringLiteral("MEMORISERMDP"), true));

    // a password left in a file whose choice is off is not read
    TProprietes oublie;
    oublie.Affecter(QStringLiteral("VERSION"), 2);
    oublie.Affecter(QStringLiteral("PWD"), TypeMotDePasseChiffre::Create(QStringLiteral("x")).EnHexa());
    TVueLDAP relue = NouvelleVueLDAP();
    relue->ViewSourceLDAP()->SetPwd(TypeMotDePasseChiffre::Create(QStringLiteral("avant")));
    relue->LireOptions(oublie);
    EXPECT_EQ(EnClairSiLisible(relue->ViewSourceLDAP()->Pwd()), QString());
    EXPECT_EQ(EnClairSiLisible(relue->ViewSourceLDAP()->Login()), QString());
}

TEST(ViewImportSimulationLDAP, ValeursAbsentesOuAbimees)
{
    TVueLDAP vue = NouvelleVueLDAP();
    vue->LireOptions(TProprietes());
    TViewSourceImportLDAP* s = vue->ViewSourceLDAP();
    EXPECT_EQ(vue->VersionProprietes(), 1);
    EXPECT_TRUE(s->CnxAnonyme());
    EXPECT_FALSE(s->MemoPwd());
    EXPECT_EQ(s->URLServeur(), QString());

    // values that do not decipher or decode become empty; the rest is still read
    TProprietes general;
    general.Affecter(QStringLiteral("VERSION"), 4);
    general.Affecter(QStringLiteral("MEMORISERMDP"), true);
    general.Affecter(QStringLiteral("URL"), QStringLiteral("LDAP://en-clair"));   // text where a block is due
    AjouterBlocLDAP(general, QStringLiteral("RACINE"), QByteArray("VWO1 abîmé"));
    general.Affecter(QStringLiteral("LOGIN"), 12);
    vue->EcrireProprieteChiffree(general, QStringLiteral("PWD"), QStringLiteral("pas de l'hexadécimal"));
    general.Affecter(QStringLiteral("ANONYME"), QStringLiteral("peut-être"));
    EXPECT_NO_THROW(vue->LireOptions(general));
    EXPECT_EQ(s->URLServeur(), QString());
    EXPECT_EQ(s->Racine(), QString());
    EXPECT_EQ(EnClairSiLisible(s->Login()), QString());
    EXPECT_EQ(EnClairSiLisible(s->Pwd()), QString());
    EXPECT_TRUE(s->CnxAnonyme());
    EXPECT_TRUE(s->MemoPwd());

    // a version-1 password block that does not unscramble
    TProprietes v1;
    v1.Affecter(QStringLiteral("MEMORISERMDP"), true);
    AjouterBlocLDAP(v1, QStringLiteral("PWD"), QByteArray("court"));
    EXPECT_NO_THROW(vue->LireOptions(v1));
    EXPECT_EQ(EnClairSiLisible(s->Pwd()), QString());
}

TEST(ViewImportSimulationLDAP, ClassesEtFiltreParTable)
{
    // version 2: classes and filter in clear; the keys stop at position 2
    TProprietes arbre;
    TProprietes general;
    general.Affecter(QStringLiteral("VERSION"), 2);
    arbre.Affecter(QStringLiteral("GENERAL"), general);
    arbre.Affecter(QStringLiteral("REQUETES.OBJET_Users_0"), QStringLiteral("person"));
    arbre.Affecter(QStringLiteral("REQUETES.OBJET_Users_1"), QStringLiteral("inetOrgPerson"));
    arbre.Affecter(QStringLiteral("REQUETES.OBJET_Users_3"), QStringLiteral("orpheline"));
    arbre.Affecter(QStringLiteral("REQUETES.OBJET_Groups_0"), QStringLiteral("groupOfNames"));
    arbre.Affecter(QStringLiteral("REQUETES.FILTRE_Users"), QStringLiteral("(ou=eleves)"));
    TVueLDAP vue = NouvelleVueLDAP();
    vue->LireOptions(general);
    vue->LireOptionsTable(arbre, QStringLiteral("Users"));
    TViewSourceImportLDAP* s = vue->ViewSourceLDAP();
    EXPECT_EQ(s->ClasseObjet(), (QStringList{QStringLiteral("person"), QStringLiteral("inetOrgPerson")}));
    EXPECT_EQ(s->Filtre(), QStringLiteral("(ou=eleves)"));

    // saved again: enciphered, and a shorter list leaves no class of the longer one behind
    s->SetClasseObjet({QStringLiteral("posixAccount")});
    s->SetFiltre(QStringLiteral("(uid=*)"));
    vue->EcrireOptionsTable(arbre, QStringLiteral("Users"));
    EXPECT_FALSE(arbre.ProprieteExiste(QStringLiteral("REQUETES.OBJET_Users_1")));
    EXPECT_FALSE(arbre.GetBlob(QStringLiteral("REQUETES.OBJET_Users_0")).contains("posix"));
    EXPECT_FALSE(arbre.GetBlob(QStringLiteral("REQUETES.FILTRE_Users")).contains("uid"));
    EXPECT_TRUE(arbre.ProprieteExiste(QStringLiteral("REQUETES.OBJET_Groups_0")));
    TProprietes general4;
    vue->EcrireOptions(general4);
    TVueLDAP relue = NouvelleVueLDAP();
    relue->LireOptions(general4);
    relue->LireOptionsTable(arbre, QStringLiteral("Users"));
    EXPECT_EQ(relue->ViewSourceLDAP()->ClasseObjet(), QStringList{QStringLiteral("posixAccount")});
    EXPECT_EQ(relue->ViewSourceLDAP()->Filtre(), QStringLiteral("(uid=*)"));

    // a tree without "REQUETES" empties the classes and the filter
    relue->LireOptionsTable(TProprietes(), QStringLiteral("Users"));
    EXPECT_TRUE(relue->ViewSourceLDAP()->ClasseObjet().isEmpty());
    EXPECT_EQ(relue->ViewSourceLDAP()->Filtre(), QString());
    TProprietes neuf;
    relue->EcrireOptionsTable(neuf, QStringLiteral("Users"));
    EXPECT_TRUE(neuf.ProprieteExiste(QStringLiteral("REQUETES")));
}

TEST(ViewImportSimulationLDAP, AttributsChoisisSelonLaCorrespondance)
{
    TVueLDAP vue = NouvelleVueLDAP();
    auto source = std::make_unique<TSourceSelectionEssai>(vue->OptionsFormat());
    TSourceSelectionEssai* s = source.get();
    vue->ViewSource()->SetSource(std::move(source));

    TProprietes arbre;
    arbre.Affecter(QStringLiteral("Users.mail"), QStringLiteral("Email"));
    arbre.Affecter(QStringLiteral("Users.cn"), QString());
    arbre.Affecter(QStringLiteral("Users.inconnu"), QStringLiteral("Nom"));
    vue->LireOptionsTable(arbre, QStringLiteral("Users"));
    // in the order the directory offers them, unknown columns left out
    EXPECT_EQ(s->GetListeChamps(), (QStringList{QStringLiteral("cn"), QStringLiteral("mail")}));

    // no attribute named: the first one offered
    TProprietes autre;
    autre.Affecter(QStringLiteral("Users.inconnu"), QStringLiteral("Nom"));
    vue->LireOptionsTable(autre, QStringLiteral("Users"));
    EXPECT_EQ(s->GetListeChamps(), QStringList{QStringLiteral("cn")});

    // no node for the table: the choice stays
    vue->LireOptionsTable(TProprietes(), QStringLiteral("Users"));
    EXPECT_EQ(s->GetListeChamps(), QStringList{QStringLiteral("cn")});

    std::unique_ptr<TCorrespondanceImport> correspondance;
    s->SetListeChamps({QStringLiteral("sn"), QStringLiteral("cn")});
    s->InitialiserCorrespondance(correspondance);
    ASSERT_TRUE(correspondance);
    EXPECT_TRUE(correspondance->AutoCorrection());
    EXPECT_EQ(correspondance->NbChampsSources(), 2);
    EXPECT_EQ(correspondance->NbChampsAssocies(), 0);
}

TEST(ViewImportSimulationLDAP, LeChiffrementEnregistreEtRelu)
{
    // a new view is LDAPS; formats written before the choice connected through StartTLS
    EXPECT_EQ(NouvelleVueLDAP()->ViewSourceLDAP()->Chiffrement(), TypeChiffrementLDAP::LDAPS);
    for (const TypeChiffrementLDAP c : {TypeChiffrementLDAP::LDAPS, TypeChiffrementLDAP::StartTLS, TypeChiffrementLDAP::Aucun}) {
        TVueLDAP vue = NouvelleVueLDAP();
        vue->ViewSourceLDAP()->SetChiffrement(c);
        TProprietes general;
        vue->EcrireOptions(general);
        TVueLDAP relue = NouvelleVueLDAP();
        relue->LireOptions(general);
        EXPECT_EQ(relue->ViewSourceLDAP()->Chiffrement(), c);
        EXPECT_EQ(relue->ViewSourceLDAP()->CreerSource()->Chiffrement(), c);
    }
    struct Cas
    {
        int32_t valeur;   // -1: absent
        TypeChiffrementLDAP lu;
    };
    for (const Cas c : {Cas{-1, TypeChiffrementLDAP::StartTLS}, Cas{7, TypeChiffrementLDAP::LDAPS}, Cas{-3, TypeChiffrementLDAP::LDAPS}}) {
        TProprietes general;
        general.Affecter(QStringLiteral("VERSION"), 4);
        if (c.valeur != -1) general.Affecter(QStringLiteral("CHIFFREMENT"), c.valeur);
        TVueLDAP relue = NouvelleVueLDAP();
        relue->LireOptions(general);
        EXPECT_EQ(relue->ViewSourceLDAP()->Chiffrement(), c.lu) << c.valeur;
    }
}

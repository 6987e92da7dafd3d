#include "configuration/AccesSiteClient.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"
#include "serialisation/xml/XMLUtils.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class TExploitantEssai : public TAvecInterfaces<TObjetInterfacable, IExploitantReponseAccesSiteClient>
{
    VW_CLASS(TExploitantEssai, TObjetInterfacable)
public:
    TExploitantEssai() : inherited(true) {}
    void OuvrirUrl(const QString& AUrl) override { Ouvertes << AUrl; }
    void AfficherErreur(const QString& ATitre, const QString& AMessage) override { Erreurs << ATitre + u'|' + AMessage; }
    QStringList Ouvertes;
    QStringList Erreurs;
};

QStringList Enfants(const TNoeudDOM& ANoeud)
{
    QStringList noms;
    const TListeNoeudsDOM l = ANoeud.ChildNodes();
    for (int32_t i = 0; i < l.Length(); ++i)
        if (l.Item(i).EstElement()) noms << l.Item(i).NodeName();
    return noms;
}

} // namespace

TEST(AccesSiteClient, TheRequestDocument)
{
    const TypeVersion version({2024, 1, 0, 7});
    const TDocumentDOM forum = TDocumentDOM::Charger(
        TServiceAccesSiteClient_Base::ConstruireRequete(QStringLiteral("C1"), QStringLiteral("FR"), QStringLiteral("Produit"),
                                                        version, true, true, QString()));
    const TNoeudDOM racine = forum.DocumentElement();
    EXPECT_EQ(racine.NodeName(), QStringLiteral("connection"));
    EXPECT_EQ(racine.GetAttribute(QStringLiteral("version")), QStringLiteral("1.0"));
    EXPECT_EQ(Enfants(racine), QStringList({"idclient", "distribution", "langue", "produit", "release", "estadmin"}));
    EXPECT_EQ(TXMLUtils::ValeurTexte(racine, QStringLiteral("langue"), {}), QStringLiteral("fr-FR"));
    EXPECT_EQ(TXMLUtils::ValeurTexte(racine, QStringLiteral("estadmin"), {}), QStringLiteral("true"));
    EXPECT_EQ(racine.SelectNodes(QStringLiteral("release/TypeVersion/Numero")).Length(), 4);
    EXPECT_EQ(TXMLUtils::ValeurTexte(racine, QStringLiteral("release/TypeVersion/Numero[4]"), {}), QStringLiteral("7"));
    const TDocumentDOM rappel = TDocumentDOM::Charger(TServiceAccesSiteClient_Base::ConstruireRequete(
        QStringLiteral("C1"), QStringLiteral("FR"), QStringLiteral("Produit"), version, false, false, QStringLiteral("page")));
    EXPECT_EQ(Enfants(rappel.DocumentElement()), QStringList({"idclient", "distribution", "langue", "produit", "release", "pagecible"}));

    TypeOptionsCPAcces& forumOptions = GOptionsCommunProduits.DemandeAccesForum;
    const TypeOptionsCPAcces avant = forumOptions;
    forumOptions.urlactive = false;
    EXPECT_TRUE(TServiceDemandeAccesForum::Adresse(QStringLiteral("IT")).contains(QStringLiteral(".it/token/")));
    EXPECT_TRUE(TServiceDemandeAccesForum::Adresse(QStringLiteral("FR")).contains(QStringLiteral(".fr/token/")));
    forumOptions.urlactive = true;
    forumOptions.url = QStringLiteral("http://127.0.0.1:1/forum");
    EXPECT_EQ(TServiceDemandeAccesForum::Adresse(QStringLiteral("IT")), QStringLiteral("http://127.0.0.1:1/forum"));
    forumOptions = avant;
}

TEST(AccesSiteClient, AnswersOfTheSite)
{
    const QString indisponible = QStringLiteral("Ce service est momentanément indisponible, veuillez réessayer ultérieurement.");
    struct Cas { const char* corps; const char* ouverte; QString erreur; };
    const Cas cas[] = {
        {"<login><url>https://forum.exemple.fr/?jeton=1</url></login>", "https://forum.exemple.fr/?jeton=1", {}},
        // only https is opened
        {"<login><url>http://forum.exemple.fr/</url></login>", nullptr, indisponible},
        {"<login><url>file:///etc/passwd</url></login>", nullptr, indisponible},
        {"<login><url>javascript:alert(1)</url></login>", nullptr, indisponible},
        {"<login/>", nullptr, indisponible},
        {"<erreur><code>150</code><message>Client inconnu</message></erreur>", nullptr, QStringLiteral("Client inconnu")},
        {"<erreur><code>200</code><message>m</message></erreur>", nullptr,
         QStringLiteral("Une erreur inattendue s'est produite sur le serveur (code = 200).")},
        {"<erreur><code>50</code><message>m</message></erreur>", nullptr,
         QStringLiteral("Une erreur inattendue s'est produite sur le serveur (code = 50).")},
        {"<erreur><code>404</code><message>Absent</message></erreur>", nullptr,
         QStringLiteral("Une erreur inattendue s'est produite sur le serveur.\r\n\r\nMessage renvoyé par le serveur : Absent (code = 404).")},
        {"<erreur><code>x</code></erreur>", nullptr, QStringLiteral("Une erreur inattendue s'est produite sur le serveur (code = x).")},
        {"pas du XML", nullptr, indisponible},
        {"<autre/>", nullptr, {}},
    };
    for (const Cas& c : cas) {
        const RefPtr<TExploitantEssai> exploitant(NewObject<TExploitantEssai>());
        const RefPtr<TServiceDemandeAccesForum> service(NewObject<TServiceDemandeAccesForum>(nullptr, exploitant.Get()));
        service->TraiterReponseSite(QByteArray(c.corps), nullptr);
        EXPECT_EQ(exploitant->Ouvertes, c.ouverte ? QStringList{QString::fromLatin1(c.ouverte)} : QStringList{}) << c.corps;
        EXPECT_EQ(exploitant->Erreurs, c.erreur.isEmpty() ? QStringList{} : QStringList{QStringLiteral("Accéder au forum de discussion|") + c.erreur})
            << c.corps;
    }
    const RefPtr<TExploitantEssai> exploitant(NewObject<TExploitantEssai>());
    const RefPtr<TServiceDemandeRappelTelephonique> service(NewObject<TServiceDemandeRappelTelephonique>(nullptr, exploitant.Get()));
    service->TraiterReponseSite({}, std::make_exception_ptr(Exception(QStringLiteral("Internal Server Error"))));
    EXPECT_EQ(exploitant->Erreurs, QStringList{QStringLiteral("Demande de rappel téléphonique impossible|") + indisponible +
                                               QStringLiteral("\r\n\r\nInternal Server Error")});
}

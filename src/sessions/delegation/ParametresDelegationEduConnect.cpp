#include "sessions/delegation/ParametresDelegationEduConnect.h"
#include "serialisation/Serialisation.h"
#include "serialisation/optionsets/OptionsCommunProduits.h"
#include "serialisation/xml/XMLUtils.h"

namespace {

const QString NoeudPilote = QStringLiteral("Pilote");
const QString NoeudUrlServiceDeclaree = QStringLiteral("UrlServiceDeclaree");

} // namespace

QString AdresseHubEduConnect()
{
    return GOptionsCommunProduits.HubDelegationAuthentification.serveurProduction
               ? QStringLiteral("https://hub.velloriaworks.fr/EduConnect/cas")
               : QStringLiteral("https://hub-preprod.velloriaworks.fr/EduConnect/cas");
}

TParametresDelegationEduConnect::TParametresDelegationEduConnect(const TGUID& AId, const QString& ANom,
                                                                 const TGUID& AIdSourceIdentifiant,
                                                                 IAccesseurEspacesModesDeLogin* AAccesseur)
    : inherited(AAccesseur)
{
    FProtocole = TypeDelegationAuthentification::daEduConnect;
    FId = AId;
    FNom = ANom;
    FIdSourceIdentifiant = AIdSourceIdentifiant;
    FParametresCas = Interroger<IParametresDelegationAuthentificationCAS>(
        TFabriqueDelegationAuthentification::InstancierParametres(TypeDelegationAuthentification::daCAS, AId, ANom,
                                                                  AIdSourceIdentifiant));
    if (FParametresCas) {
        TypeParamAuthCas cas = FParametresCas->GetParametresCas();
        cas.UrlServeurCas = AdresseHubEduConnect();
        cas.LoginDirect = true;
        FParametresCas->SetParametresCas(cas);
    }
}

void TParametresDelegationEduConnect::SynchroniserSourceCas()
{
    if (FParametresCas) FParametresCas->SetIdSourceIdentifiant(FIdSourceIdentifiant);
}

void TParametresDelegationEduConnect::Initialiser(const TGUID& AId, const QString& ANom, const TGUID& AIdSourceIdentifiant)
{
    TParametresDelegationAuthentification::Initialiser(AId, ANom, AIdSourceIdentifiant);
    SynchroniserSourceCas();
}

void TParametresDelegationEduConnect::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TParametresDelegationAuthentification::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireBoolean(FPilote);
    AFormateur->EcrireInteger(int32_t(FUrlsServiceDeclarees.size()));
    for (const QString& url : FUrlsServiceDeclarees) AFormateur->EcrireString(url);
}

void TParametresDelegationEduConnect::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TParametresDelegationAuthentification::Deserialiser(AFormateur, AFormat);
    FPilote = AFormateur->LireBoolean();
    // each string is at least its length
    const int32_t nombre = LireNombreElements(AFormateur, 4);
    QStringList urls;
    LireElementsAnnonces(
        AFormateur, nombre, [&](int64_t ATaille) { urls.resize(ATaille); },
        [&](int64_t ADebut, int64_t AFin) {
            for (int64_t i = ADebut; i < AFin; ++i) urls[i] = AFormateur->LireString();
        });
    FUrlsServiceDeclarees = urls;
    SynchroniserSourceCas();
}

void TParametresDelegationEduConnect::EcrireXML(TNoeudDOM ANoeud, bool AComplet)
{
    TParametresDelegationAuthentification::EcrireXML(ANoeud, AComplet);
    if (FPilote) TXMLUtils::AjouterNoeudBool(ANoeud, NoeudPilote, true);
    for (const QString& url : FUrlsServiceDeclarees) TXMLUtils::AjouterNoeudTexte(ANoeud, NoeudUrlServiceDeclaree, url);
}

bool TParametresDelegationEduConnect::LireXML(const TNoeudDOM& ANoeud, int32_t AVersion)
{
    const bool r = TParametresDelegationAuthentification::LireXML(ANoeud, AVersion);
    FPilote = TXMLUtils::ValeurBool(ANoeud, NoeudPilote, false);
    FUrlsServiceDeclarees.clear();
    const TListeNoeudsDOM urls = ANoeud.SelectNodes(NoeudUrlServiceDeclaree);
    for (int32_t i = 0; i < urls.Length(); ++i)
        FUrlsServiceDeclarees.append(TXMLUtils::ValeurTexte(urls.Item(i), QString(), QString()));
    return r;
}

// --- Authentication-server records

void TParametresASDelegationEduConnect::Serialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TParametresASDelegationAuthentification::Serialiser(AFormateur, AFormat);
    AFormateur->EcrireInteger(int32_t(FTextes.size()));
    for (const QString& t : FTextes) AFormateur->EcrireString(t);
}

void TParametresASDelegationEduConnect::Deserialiser(IFormatter* AFormateur, TypeClasseFormatSerialisation AFormat)
{
    TParametresASDelegationAuthentification::Deserialiser(AFormateur, AFormat);
    const int32_t nombre = LireNombreElements(AFormateur, 4);
    FTextes.clear();
    LireElementsAnnonces(
        AFormateur, nombre, [&](int64_t ATaille) { FTextes.resize(ATaille); },
        [&](int64_t ADebut, int64_t AFin) {
            for (int64_t i = ADebut; i < AFin; ++i) FTextes[i] = AFormateur->LireString();
        });
}

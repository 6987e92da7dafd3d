#include "servers/GestionServeursAdministres.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"
#include "application/ApplicationVelloriaVcl.h"
#include "core/DictionnaireExtensions.h"
#include "core/system/LigneDeCommande.h"
#include "core/Format.h"
#include "network/MessagesPortsTcp.h"
#include "servers/InformationApplicationPair.h"
#include <algorithm>
#include <sys/socket.h>

TypeInfosAdministrationADistance LireAdministrationADistance(const std::vector<uint16_t>& APortsInterdits)
{
    TypeInfosAdministrationADistance r;
    QString adresse, port;
    if (!TLigneDeCommande::ParametrePresent(QStringLiteral("AdminDistance")) ||
        !TLigneDeCommande::ValeurParam(QStringLiteral("AdresseServeur"), adresse) ||
        !TLigneDeCommande::ValeurParam(QStringLiteral("PortServeur"), port) || adresse.isEmpty() || port.isEmpty())
        return r;
    // a number of 1 to 65535 outside the forbidden ones, never a service name nor a number cut to 16 bits
    const bool chiffres = std::all_of(port.begin(), port.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    uint16_t p = 0;
    QString message;
    if (!chiffres) message = Format(LoadResString(SPortInvalide), {port});
    else if (!VerifierPortTcp(port, true, APortsInterdits, p, message) && message.isEmpty())
        message = Format(LoadResString(SPortInvalide), {port});
    if (!message.isEmpty()) throw EConvertError(message);
    r.Active_MonoServeur = true;
    r.AdresseServeur = adresse;
    r.PortServeur = p;
    return r;
}

TGestionServeursAdministres::TGestionServeursAdministres(TInstanciateurGestionServeurAdministre AInstanciateur,
                                                         const TypeInfosAdministrationADistance& ACibleDirecte)
    : inherited(true), FInstanciateur(std::move(AInstanciateur)), FCibleDirecte(ACibleDirecte)
{
}

TGestionServeursAdministres::~TGestionServeursAdministres()
{
    LibererServeurs();
}

TypeEtatServeurAdministre TGestionServeursAdministres::GetEtatServeur(const QString& AIdentifiant)
{
    TGestionServeurAdministreSignale* s = FServeurs.value(AIdentifiant);
    return s ? s->GetEtat() : TypeEtatServeurAdministre::ESA_EteintSansService;
}

bool TGestionServeursAdministres::InitialiserServeurs()
{
    if (!FCibleDirecte.Active_MonoServeur) return true;
    QString erreur;
    const bool ok = AjouterServeurADistance(FCibleDirecte.AdresseServeur, FCibleDirecte.PortServeur, QStringLiteral("tcp"), erreur);
    if (!erreur.isEmpty()) MessageInformationSansTitre(erreur);
    return ok;
}

void TGestionServeursAdministres::LibererServeurs()
{
    const QMap<QString, TGestionServeurAdministreSignale*> serveurs = std::move(FServeurs);
    FServeurs.clear();
    for (TGestionServeurAdministreSignale* s : serveurs) FreeObject(s);
}

bool TGestionServeursAdministres::AjouterServeurADistance(const QString& AHote, uint16_t APort, const QString& AIdentifiant,
                                                          QString& AErreur)
{
    AErreur.clear();
    TypeAdresseWinsock adresse{};
    try {
        const TypeTableauAdressesWinsock a = ResoudreNomDNS(AHote, QString::number(APort), 1, AF_INET, SOCK_STREAM, 0);
        if (!a.isEmpty()) adresse = PremiereAdresseIpv4(a);
    } catch (const std::exception& E) {
        AErreur = TexteException(E);
    }
    const RefPtr<IInstanciateurPointDAttache> instanciateur(NewObject<TInstanciateurPointDAttacheSocket>(adresse));
    TGestionServeurAdministreSignale* s = FInstanciateur(instanciateur.Get());
    FServeurs.insert(AIdentifiant, s);
    s->AdresseAffichee = AHote;
    s->IdentifiantUnique = AIdentifiant;
    return AErreur.isEmpty();
}

TCollectionAffichage* TGestionServeurAdministreConsole::CreerCollectionAffichage()
{
    return new TCollectionAffichage();
}

namespace {
RefPtr<TGestionServeursAdministres>& Registre()
{
    static RefPtr<TGestionServeursAdministres> r;   // NOLINT: between start-up and the end of the main loop
    return r;
}
} // namespace

void DemarrerServeursAdministres(IInformationApplication* AInformationConsole)
{
    RefPtr<IGestionTraitementDiffere> traitements;
    TryGetGestionTraitementDiffere(traitements);
    const RefPtr<IInformationApplication> console(AInformationConsole);
    const RefPtr<IAttente> attente = GetAttente();
    Registre() = NewObject<TGestionServeursAdministres>(
        [console, traitements, attente](IInstanciateurPointDAttache* AInstanciateur) {
            return static_cast<TGestionServeurAdministreSignale*>(NewObject<TGestionServeurAdministreConsole>(
                AInstanciateur, 0, QString(), nullptr, traitements.Get(), console.Get(), nullptr, false,
                QStringLiteral("IconeServeur"), QStringLiteral("IconeServeur64"),
                TypeGenreApplicationVelloria::GAV_ServeurDonnees, attente.Get()));
        },
        LireAdministrationADistance());
    // what a remote server announces at connection, read before its version is compared
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<ILectureInformationApplicationPair>(
        RefPtr<ILectureInformationApplicationPair>(NewObject<TLectureInformationApplicationPair>()).Get());
    TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->Ajouter<IGestionServeursAdministres>(Registre().Get());
    Registre()->InitialiserServeurs();
}

void ArreterServeursAdministres()
{
    if (!Registre()) return;
    TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<IGestionServeursAdministres>());
    Registre()->LibererServeurs();
    Registre() = nullptr;
    TSingletonDictionnaireExtensions::SupprimerExtension(GuidDInterface<ILectureInformationApplicationPair>());
}

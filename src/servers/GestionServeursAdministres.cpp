#include "servers/GestionServeursAdministres.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/saisie/CollectionAffichage.h"
#include "application/ApplicationVelloriaVcl.h"
#include "core/DictionnaireExtensions.h"
#include "core/system/LigneDeCommande.h"
#include "servers/InformationApplicationPair.h"
#include <sys/socket.h>

TypeInfosAdministrationADistance LireAdministrationADistance()
{
    TypeInfosAdministrationADistance r;
    QString adresse, port;
    if (!TLigneDeCommande::ParametrePresent(QStringLiteral("AdminDistance")) ||
        !TLigneDeCommande::ValeurParam(QStringLiteral("AdresseServeur"), adresse) ||
        !TLigneDeCommande::ValeurParam(QStringLiteral("PortServeur"), port) || adresse.isEmpty() || port.isEmpty())
        return r;
    bool ok = false;
    const uint32_t p = port.toUInt(&ok);
    if (!ok || p > 65535) return r;
    r.Active_MonoServeur = true;
    r.AdresseServeur = adresse;
    r.PortServeur = uint16_t(p);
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

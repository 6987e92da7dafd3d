/*
 * Lets the user correct the connection of a remote server from the main window. Start-up hands the
 * handler to the main window, which calls it with the identifier of a list entry. The handler
 * reads that entry, shows its host, port and name in the dialog, and writes them back when the
 * dialog is accepted.
 */
#include "console/shell/OuvertureConnexionDirecte.h"

#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "application/ListeServeursAdministresADistance.h"
#include "console/shell/FicheSaisieConnexionClient.h"
#include "console/shell/FormePrincipaleAdminServeur.h"
#include "core/DictionnaireExtensions.h"

namespace {

void OuvrirConnexionDirecte(QWidget*, const QString& AIdentifiant)
{
    TDictionnaireExtensions* extensions = TSingletonDictionnaireExtensions::GetDictionnaireExtensions();
    RefPtr<IListeServeursAdministresADistance> liste;
    if (!extensions->TryGet(liste) || !liste) return;
    // Reading the entry, the dialog and the update share one handler: a standard exception from
    // any of them is shown as a message and does not reach the caller.
    try {
        TypeServeurAdministreADistance serveur = liste->GetServeur(AIdentifiant);
        RefPtr<IInformationApplication> information;
        extensions->TryGet(information);
        RefPtr<IParametresRechercheUDP> udp;
        extensions->TryGet(udp);
        // Without a registered UDP service the built-in defaults serve both as defaults and as
        // current parameters.
        const TypeParametresRechercheUDP defauts = udp ? udp->GetParametresParDefaut() : TParametresRechercheUDP::ParametresParDefaut();
        TypeParametresRechercheUDP courants = udp ? udp->GetParametres() : defauts;
        const QList<uint16_t> interdits = liste->GetPortsInterdits();
        QString hote = serveur.AdresseServeur;
        uint16_t port = serveur.PortServeur;
        QString nom = serveur.Nom;
        TypeProduitVelloriaWorks produit = TypeProduitVelloriaWorks::PVW_NONASSIGNE;
        // opened from the main window: no search panel, no criteria
        if (!SaisirConnexionClient(information.Get(), defauts, courants, false, 0, 0, 0,
                                   std::vector<uint16_t>(interdits.begin(), interdits.end()), hote, port, nom, produit))
            return;
        // The record read above is changed in place, so its fields other than these three go back
        // to the list as they were. A cancelled dialog has already returned and leaves the entry
        // untouched.
        serveur.AdresseServeur = hote;
        serveur.PortServeur = port;
        serveur.Nom = nom;
        liste->ModifierServeur(AIdentifiant, serveur);
    } catch (const std::exception& E) {
        MessageInformation(TexteException(E), QString());
    }
}

} // namespace

void DeclarerOuvertureConnexionDirecte()
{
    DefinirOuvertureConnexionDirecte(&OuvrirConnexionDirecte);
}

// The gallery pages of the search on the local network, light and dark, for a person to look at:
// the search dialog with this machine's servers, compatible, to update, incompatible and
// undetermined rows; the settings dialog; the direct-connection dialog; the controller
// connection page disconnected, connecting and connected.
#include "console/shell/FicheParametrageRechercheUDP.h"
#include "console/shell/FicheRechercheServeurParUDP.h"
#include "console/shell/FicheSaisieConnexionClient.h"
#include "console/shell/FrameASChoixServeur.h"

#include "CommunProduits/Affichage/boutons/Action.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/forms/GalerieFiches.h"
#include "CommunProduits/Affichage/skinliste/SkinListe.h"
#include "application/IdentiteEssai_testsupport.h"
#include "servers/ServeursEssai_testsupport.h"
#include "testing/BoitesRelevees.h"
#include "testing/PageGalerie.h"

#include <QCursor>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A connection whose state the page reads.
class TConnexionGalerie : public TAvecInterfaces<TObjetInterfacable, IGestionConnexionServeur, IGestionConnexionControleur>
{
    VW_CLASS(TConnexionGalerie, TObjetInterfacable)
public:
    // The state is fixed at construction; PageConnexion uses 0 for disconnected, 1 for connecting
    // and 2 for connected.
    explicit TConnexionGalerie(uint8_t AEtat) : inherited(true), Etat(AEtat) {}
    uint8_t GetEtatConnexion() override { return Etat; }
    uint16_t GetPortTCP() override { return 21200; }
    // The setters and commands do nothing, so nothing the page does while being drawn can alter
    // the state on show.
    void SetPortTCP(uint16_t) override {}
    QString GetAdresseIP() override { return QStringLiteral("controleur.lycee-hugo.fr"); }
    void SetAdresseIP(const QString&) override {}
    void InitialiserParametres() override {}
    void ConnecterOuDeconnecter() override {}
    // A connection still being set up counts as active: states 1 and 2 both give true.
    bool EstActif() override { return Etat != 0; }
    uint8_t Etat;
};

// Fills one result row by hand. Leaving out the last argument makes it a row of the PVW_MD
// product.
TypeAffichageServeurUDP Serveur(const char* AAdresse, bool ALocale, const char* AHote, uint16_t APort, const char* ABase,
                                const char* AVersion, TypeCompatibiliteApplications ACompatibilite,
                                TypeProduitVelloriaWorks AProduit = TypeProduitVelloriaWorks::PVW_MD)
{
    TypeAffichageServeurUDP s;
    // The address text carries its own port after the colon; it is separate from APort, which goes
    // into PortTCP.
    s.Adresse = ChaineEnAdresseWinsock(2, QString::fromLatin1(AAdresse));
    s.AdresseLocale = ALocale;
    s.Hote = QString::fromUtf8(AHote);
    s.PortTCP = APort;
    s.NomBase = QString::fromUtf8(ABase);
    s.StrVersion = QString::fromUtf8(AVersion);
    s.VersionCompatible = ACompatibilite;
    s.GenreProduit = AProduit;
    // The largest 64-bit value, which no clock reading can exceed, so the row does not depend on
    // how long the drawing takes.
    s.TickcountMax = INT64_MAX;
    return s;
}

void PageRecherche(TCanvas& C)
{
    using CA = TypeCompatibiliteApplications;
    TitreGalerie(C, 8, 8, QStringLiteral("Recherche : ce poste, compatible, à mettre à jour, incompatibles, indéterminé"));
    // no socket: the rows are the page's own
    TFicheRechercheServeurParUDP::AdresseLiaison = QStringLiteral("192.0.2.1");
    // Declared before the dialog so that it outlives it: locals are destroyed in reverse order,
    // the dialog first, then the extension, the message stack and the boxes.
    const RefPtr<TBoitesRelevees> boites(NewObject<TBoitesRelevees>());
    const RefPtr<TPileGestionMessageSimple> pile(NewObject<TPileGestionMessageSimple>(boites.Get()));
    TExtensionEssai<IPileGestionMessageSimple> extension(pile.Get());
    std::unique_ptr<TFicheRechercheServeurParUDP> fiche(CreerFiche<TFicheRechercheServeurParUDP>(nullptr));
    const TypeParametresRechercheUDP p = TParametresRechercheUDP::ParametresParDefaut();
    fiche->Initialiser(p, p, true, QByteArray(), 3, 16, 32, QStringLiteral("Sélectionner"));
    TFicheRechercheServeurParUDP::AdresseLiaison.clear();
    // One row per case in the title. The last two share the same compatibility value; the
    // undetermined one differs by its unassigned product, empty texts and port 0.
    for (const TypeAffichageServeurUDP& s :
         {Serveur("192.168.10.5:49152", true, "poste-admin", 21200, "Lycee Victor Hugo.vwb", "2026.0.3.12", CA::CA_MiseAJourInutile),
          Serveur("192.168.10.20:49152", false, "srv-planning", 21210, "College Jean Moulin.vwb", "2026.0.2.40", CA::CA_VersionsCompatibles),
          Serveur("192.168.10.21:49152", false, "srv-annexe", 21210, "Annexe.vwb", "2026.0.4.2", CA::CA_MiseAJourObligatoire),
          Serveur("192.168.10.22:49152", false, "srv-ancien", 21210, "Archives 2024.vwb", "2024.0.1.7", CA::CA_InstallationMillesimeObligatoire),
          Serveur("192.168.10.23:49152", false, "srv-autre", 21220, "Autre produit.vwb", "5.2.0.1", CA::CA_ApplicationsIncompatibles,
                  TypeProduitVelloriaWorks::PVW_SCRIVO),
          Serveur("192.168.10.30:50000", false, "", 0, "", "", CA::CA_ApplicationsIncompatibles, TypeProduitVelloriaWorks::PVW_NONASSIGNE)})
        fiche->Serveurs()->Creer(s);
    // The list is told its line count only once all rows are in, and a line can be selected only
    // after that.
    fiche->ListeServeursUDP->AffecterNombreLignes(fiche->Serveurs()->Nombre(), 2, 0);
    fiche->ListeServeursUDP->SelectionnerLigne(2);
    // Placed at 8, 28, the dialog reaches 838 by 353 and so fits the 900 by 400 page asked for in
    // the test; a larger size needs a larger page.
    fiche->resize(830, 325);
    PoserFiche(C, *fiche, 8, 28, true);
}

void PageDialogues(TCanvas& C)
{
    TitreGalerie(C, 8, 8, QStringLiteral("Paramétrage avancé"));
    std::unique_ptr<TFicheParametrageRechercheUDP> parametrage(CreerFiche<TFicheParametrageRechercheUDP>(nullptr));
    const TypeParametresRechercheUDP p = TParametresRechercheUDP::ParametresParDefaut();
    parametrage->Initialiser(p, p);
    PoserFiche(C, *parametrage, 8, 28, true);
    // The second dialog starts at x 340, which leaves the first one 332 pixels from its left edge
    // at 8.
    TitreGalerie(C, 340, 8, QStringLiteral("Connexion directe (avec la recherche)"));
    std::unique_ptr<TFicheSaisieConnexionClient> saisie(CreerFiche<TFicheSaisieConnexionClient>(nullptr));
    const RefPtr<IInformationApplication> information = NouvelleInformationEssai();
    saisie->Initialiser(information.Get(), p, p, true, 3, 16, 32, {}, QStringLiteral("srv-planning.lycee-hugo.fr"), 21210,
                        QStringLiteral("Lycée Victor Hugo"));
    PoserFiche(C, *saisie, 340, 28, true);
}

void PageConnexion(TCanvas& C)
{
    // The button's text is listed beside the state because it comes from the action, which this
    // page has to fill in itself, not from the connection.
    struct Etat
    {
        uint8_t Valeur;
        const char* Titre;
        const char* Bouton;
    };
    int32_t y = 8;
    for (const Etat& e : {Etat{0, "Page de connexion : déconnecté", "Se connecter"}, Etat{1, "Connexion en cours", "Interrompre"},
                          Etat{2, "Connecté", "Se déconnecter"}}) {
        TitreGalerie(C, 8, y, QString::fromUtf8(e.Titre));
        const RefPtr<TConnexionGalerie> connexion(NewObject<TConnexionGalerie>(e.Valeur));
        // Declared before the host widget, so it is destroyed after it: the connection page is a
        // child of the host and keeps a bare pointer to this action.
        TAction action;
        action.setText(QString::fromUtf8(e.Bouton));
        QWidget hote;
        hote.resize(760, 170);
        auto* page = new TFrameASChoixControleur(&hote, nullptr, &action, connexion.Get(), 3, 16, 32);
        // The entity is null here, so drawing this page must not rely on one. The host owns the
        // page and deletes it at the end of each turn.
        page->setGeometry(0, 0, 760, 170);
        page->Actualiser();
        PoserFiche(C, hote, 8, y + 20, true);
        // The three blocks start at y 8, 208 and 408. The last host is drawn from 428 to 598,
        // inside the 620 pixel page; a fourth state would need a taller one.
        y += 200;
    }
}

} // namespace

// Contains no expectation of its own: it writes the pictures, and judging them is left to the
// person looking.
TEST(GalerieRechercheServeurUDP, SearchDialogsAndConnectionPage)
{
    // Moves the pointer away from the widgets, so that no hover look depending on where the mouse
    // happened to be gets into the pictures.
    QCursor::setPos(-1000, -1000);
    EcrirePageGalerie(QStringLiteral("galerie_recherche_serveur_udp"), {900, 400}, PageRecherche, 8);
    EcrirePageGalerie(QStringLiteral("galerie_dialogues_connexion"), {860, 300}, PageDialogues, 8);
    EcrirePageGalerie(QStringLiteral("galerie_page_connexion_controleur"), {790, 620}, PageConnexion, 8);
}

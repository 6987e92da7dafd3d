#pragma once
// The help dialogs of the screens: a help identifier names a JSON description, a data file
// "<identifier>.json" in the program's help folder, that gives the page (raw HTML), the title,
// the kind of dialog, the page's width and the buttons. The help service shows the page in
// that dialog and answers the clicked button's result.
//
//     {"titre": "Les utilisateurs", "type": 4, "width": 600,
//      "html": {"_T": 23, "V": "<p>...</p>"}, "boutons": {"_T": 18, "V": "1024"}}
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "CommunProduits/Affichage/saisie/InterfacesControles.h"

#include <QByteArray>
#include <QPointer>

#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"

// The folder of the help descriptions: "aide" beside the program unless one was given.
QString DossierAide();
void DefinirDossierAide(const QString& ADossier);

// What a description gives once read; absent members keep these values.
struct TDescriptionAide
{
    QString Html;
    QString Titre;
    int32_t Type = 4;
    int32_t Largeur = 800;
    int32_t Hauteur = 600;
    TVWBDBoutons Boutons{TVWBDBouton::VWBFermer};

    // Reads the text of a description; a text that is not a JSON object has no members.
    static TDescriptionAide Lire(const QString& ATexte);
};

// Reads one description and builds its viewer and dialog; never shown itself.
class TVWTraductionEditeur : public TVWSkinPanel
{
    VW_CLASS(TVWTraductionEditeur, TVWSkinPanel)
public:
    static constexpr int32_t HauteurMaxPage = 768;

    explicit TVWTraductionEditeur(QWidget* AOwner = nullptr);
    ~TVWTraductionEditeur() override;

    // Raises EResNotFound when the identifier has no description.
    void Charger(const QString& ANom);
    void ChargerFlux(const QByteArray& AOctets);

    uint8_t TypeDialogue() const { return FType; }
    TVWHTMLViewer* Viewer() const { return FViewer; }
    // Nil when the description gave none.
    TVWCustomBoiteDeDialogue* Dialogue() const { return FDialogue; }
    const QString& NomRessource() const { return FNom; }
    const TDescriptionAide& Description() const { return FDescription; }

private:
    uint8_t FType = 4;
    QPointer<TVWHTMLViewer> FViewer;
    QPointer<TVWCustomBoiteDeDialogue> FDialogue;
    QString FNom;
    TDescriptionAide FDescription;
};

class TMonsieurFiche : public TAvecInterfaces<TObjetInterfacable, IMonsieurFiche>
{
    VW_CLASS(TMonsieurFiche, TObjetInterfacable)
public:
    TMonsieurFiche() : inherited(true) {}

    int32_t Afficher(const QString& AIdentifiant) override;
    QString GetTitre(const QString& AIdentifiant) override;
    int32_t AfficherFiche(const QString& AIdentifiant) override { return Afficher(AIdentifiant); }
    QString GetTitreFiche(const QString& AIdentifiant) override { return GetTitre(AIdentifiant); }
};

// The text of the description of the identifier; raises EResNotFound when there is none.
QByteArray LireDescriptionAide(const QString& AIdentifiant);

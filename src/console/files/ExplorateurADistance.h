#pragma once
// The explorer of a server's file system: a tree of the server's drives, of the network drives
// the console's machine mounts and of the shares declared to the server, with their folders;
// beside it, in file mode, the files of the selected folder, a file-name edit and the file
// kinds. Every access is a remote request and its wait: the frame never touches a disk itself.
#include "console/files/AttenteSystemeFichierADistance.h"
#include "core/system/GUISystemeFichiers.h"
#include "CommunProduits/Affichage/drawing/Graphic.h"
#include "core/system/MontagesReseau.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QSplitter;
class TVWTreeviewListe;
struct TypeTreeNode;

// Option bits of the explorer.
namespace OptionsExplorateur {
inline constexpr uint32_t ModeFichier = 1;
inline constexpr uint32_t NomSaisissable = 2;   // for the choosers, also: a file to write
inline constexpr uint32_t FichiersCaches = 4;
} // namespace OptionsExplorateur

// The node kinds, which are also their pictures.
enum class TypeNoeudExplorateur : int32_t {
    tneDisqueLocal = 0,
    tneLecteurReseau = 1,
    tneDossier = 2,
    tneGroupe = 3,
    tneAutresPartages = 4,
    tnePartage = 5,
};

// Tests replace the console's mounts; empty: /proc/self/mountinfo.
void DefinirLecteursReseauConsole(std::function<QList<TypeLecteurReseau>()> ALecteurs);

// One row of the file list.
struct TypeElementFichier
{
    QString Nom;
    QString Chemin;
    bool EstRepertoire = false;
    QDateTime DateModification;
    QString Type;
    QString Taille;
    QIcon Icone;
};

// The files of a folder, sorted as the explorer asks: folders before files ascending, the whole
// order inverted descending; the name column by name, 1 by date, the others by their text.
class TModeleFichiersADistance : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& AParent = QModelIndex()) const override;
    QVariant data(const QModelIndex& AIndex, int ARole) const override;

    void Remplir(QList<TypeElementFichier> AElements);
    void Vider() { Remplir({}); }
    // A click on a column: the same one reverses the order, another one keeps it.
    void CliquerColonne(int32_t AColonne);
    void Trier();
    int32_t ColonneTri() const { return FColonne; }
    bool Descendant() const { return FDescendant; }
    const TypeElementFichier& Element(int32_t ALigne) const { return FElements[ALigne]; }
    int32_t Nombre() const { return int32_t(FElements.size()); }
    // The row of that caption (whole caption, case ignored); -1 when none.
    int32_t Ligne(const QString& ANom) const;

private:
    QList<TypeElementFichier> FElements;
    int32_t FColonne = 0;
    bool FDescendant = false;
};

// The choice raised by the frame: the path, and whether to validate at once (a double click).
using TEvenementSelectionExplorateur = std::function<void(const QString& AChemin, bool AValiderMaintenant)>;

class TFrameExplorateurADistance : public QWidget
{
public:
    explicit TFrameExplorateurADistance(QWidget* AParent = nullptr);
    ~TFrameExplorateurADistance() override;

    // AGarde: the entity's guard; gone, every wait ends the work at hand silently.
    void SetContexte(const TRequetesSystemeFichierADistance& ARequetes, QObject* AGarde = nullptr);
    // Rebuilds everything; errors are dropped, the frame shows what it has. The definitions must
    // have distinct extensions: a second one raises.
    void Initialiser(const QString& ACheminInitial, uint32_t AOptions, const TypeDefinitionsFiltre& AFiltres,
                     TEvenementSelectionExplorateur AEvenement);
    // Selects the path's folder in the tree and, in file mode, its file in the list.
    void AllerA(const QString& AChemin);

    // The parts, for the window and the tests.
    TVWTreeviewListe* Arbre() const { return FArbre; }
    QListView* Liste() const { return FListe; }
    TModeleFichiersADistance* Modele() const { return FModele; }
    QLineEdit* EditNomFichier() const { return FEditNom; }
    QComboBox* Filtres() const { return FFiltres; }
    QMenu* Menu() const { return FMenu; }
    const QString& RepertoireCourant() const { return FRepertoireCourant; }
    uint32_t RacineDisques() const { return FRacineDisques; }
    uint32_t RacineLecteursReseau() const { return FRacineReseau; }
    uint32_t RacineAutresPartages() const { return FRacineAutres; }
    // The node of that path (case ignored), 0 when none is loaded.
    uint32_t NoeudDeChemin(const QString& AChemin) const;

    // What the tree's events do, reachable by the tests as the mouse reaches them.
    bool Deployer(uint32_t ANoeud);
    void ChangerNoeud(uint32_t ANoeud);
    // The pop-up menu of a node at a point of the tree; false when none shows.
    bool PreparerMenu(uint32_t ANoeud);
    void CreerDossier(uint32_t ANoeud);
    void RenommerDossier(uint32_t ANoeud);
    void DeclarerPartage();
    void SupprimerPartage(uint32_t ANoeud);
    void Rafraichir(uint32_t ANoeud, const QString& ANomASelectionner = QString());
    void ChangerFiltre(int AIndex);
    void ValiderNomFichier();
    void SelectionnerElement(int32_t ALigne);
    void DoubleCliquerElement(int32_t ALigne);

private:
    struct TInfosFiltre
    {
        int32_t IndexCB = -1;
        bool FiltreTous = false;
        QIcon Icone;
        QString NomType;
    };

    uint32_t AjouterNoeud(uint32_t APere, const QString& ACaption, const QString& AChemin, TypeNoeudExplorateur AGenre,
                          bool AAvecFils, bool ACharge);
    void ChargerSousRepertoires(uint32_t ANoeud);
    void ListerFichiers(const QString& ARepertoire);
    uint32_t ChercherNoeud(const QString& ARepertoire, uint32_t ANoeud);
    bool AllerAUneFois(const QString& AChemin);
    void Signaler(const QString& AChemin, bool AValider);
    void Avertir(const QString& AMessage);
    // Raises the silent abort when the entity went during the last wait.
    void VerifierGarde() const;
    // An undeclared share is declared only once the administrator agreed.
    bool ConfirmerDeclarationPartage(const QString& APartage);
    TypeNoeudExplorateur Genre(uint32_t ANoeud) const;
    QString CheminNoeud(uint32_t ANoeud) const;
    bool ModeFichier() const { return FOptions & OptionsExplorateur::ModeFichier; }
    bool Caches() const { return FOptions & OptionsExplorateur::FichiersCaches; }
    TInfosFiltre& InfosExtension(const QString& AExtension);
    QStringList MasquesSelectionnes() const;

    TRequetesSystemeFichierADistance FRequetes;
    QPointer<QObject> FGarde;
    bool FAvecGarde = false;
    uint32_t FOptions = 0;
    uint32_t FRacineDisques = 0;
    uint32_t FRacineReseau = 0;
    uint32_t FRacineAutres = 0;
    QString FRepertoireCourant;
    bool FInitialisation = false;
    TEvenementSelectionExplorateur FEvenement;
    QHash<QString, TInfosFiltre> FFiltresParExtension;
    QList<QString> FClesFiltres;   // by item of the combo box
    std::vector<std::unique_ptr<TGraphic>> FIcones;
    QIcon FIconeDossier;

    QSplitter* FSplitter;
    TVWTreeviewListe* FArbre;
    QWidget* FPanelVueFichiers;
    QListView* FListe;
    TModeleFichiersADistance* FModele;
    QWidget* FPanelBas;
    QLabel* FLabelNom;
    QLineEdit* FEditNom;
    QComboBox* FFiltres;
    QMenu* FMenu;
};

// The characters a file or folder name may not hold, and the path characters (the name's plus
// separators and the drive colon) a UNC path may.
extern const QString CaracteresInterditsNom;
bool EstCheminUNC(const QString& AChemin);
// "\\serveur\partage" of a UNC path.
QString PartageDeCheminUNC(const QString& AChemin);

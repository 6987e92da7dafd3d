/*
 * Lets the user browse the server's disks, shares and folders and reports the chosen path through
 * a callback. SetContexte supplies the requests and must come before Initialiser, which builds the
 * filters and the tree roots and goes to the starting path. A tree node holds its path in
 * IdString, its kind in CustomSortIndex and, in Tag, whether its children are already there;
 * subfolders are fetched on expansion or while a path is searched. Selecting a node fills the list
 * model with that folder's files, and Signaler passes the resulting path on. FRepertoireCourant
 * links tree, list and name box, while VerifierGarde abandons work whose guard object has gone.
 */
#include "console/files/ExplorateurADistance.h"

#include "CommunProduits/Affichage/boutons/VWPopupMenu.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/skinliste/VWTreeviewListe.h"
#include "core/Exception.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/system/File.h"
#include "network/UrlDecomposee.h"

#include <QComboBox>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

// The texts holding %s are passed to Format with a single argument, so a changed text must keep
// exactly one %s.
VW_RESOURCESTRING(SExploNomDuFichier, "Nom du fichier :");
VW_RESOURCESTRING(SExploOK, "OK");
VW_RESOURCESTRING(SExploAnnuler, "Annuler");
VW_RESOURCESTRING(SExploDisquesLocaux, "Disques locaux du poste hébergeant le serveur (%s)");
VW_RESOURCESTRING(SExploPartagesVusDeMonPoste, "Partages vus de mon poste (%s)");
VW_RESOURCESTRING(SExploAutresPartages, "Autres partages");
VW_RESOURCESTRING(SExploDossierDeFichiers, "Dossier de fichiers");
VW_RESOURCESTRING(SExploDeclarerPartageMenu, "Déclarer un nouveau partage ...");
VW_RESOURCESTRING(SExploCreerDossierMenu, "Créer un nouveau dossier ...");
VW_RESOURCESTRING(SExploRenommerMenu, "Renommer ...");
VW_RESOURCESTRING(SExploSupprimerPartageMenu, "Supprimer déclaration du partage");
VW_RESOURCESTRING(SExploRafraichirMenu, "Rafraîchir");
VW_RESOURCESTRING(SExploCreerDossierTitre, "Créer un nouveau dossier");
VW_RESOURCESTRING(SExploRenommerDossierTitre, "Renommer un dossier");
VW_RESOURCESTRING(SExploSaisirNomDossier, "Veuillez saisir un nom de dossier");
VW_RESOURCESTRING(SExploNomDossierInvalide, "Un nom de dossier ne peut pas contenir les caractères suivants : %s");
VW_RESOURCESTRING(SExploAjouterPartageTitre, "Ajouter un partage");
VW_RESOURCESTRING(SExploSaisirPartage, "Veuillez saisir un partage (\\\\serveur\\partage)");
VW_RESOURCESTRING(SExploPartageInvalide, "Nom de partage invalide");
VW_RESOURCESTRING(SExploConfirmerDeclarationPartage,
                  "Le partage %s n'est pas déclaré au serveur.\r\n"
                  "Le déclarer fera se connecter le serveur à cette machine avec son propre compte.\r\n"
                  "Voulez-vous déclarer ce partage ?");
VW_RESOURCESTRING(SExploTousLesFichiersFiltre, "Tous les fichiers");

// Both separators are in the set, so a new or changed folder name cannot contain a path. Order
// matters too: CaracteresAffiches shows them as they stand here.
const QString CaracteresInterditsNom = QStringLiteral("\\/:*?\"<>|");

namespace {

// Returned by reference so that DefinirLecteursReseauConsole can assign through it. As a local
// static it is built on first use, whatever the start-up order of other globals.
std::function<QList<TypeLecteurReseau>()>& LecteursReseauConsole()
{
    static std::function<QList<TypeLecteurReseau>()> l;   // NOLINT: a test hook, empty in the program
    return l;
}

// The hook wins when it is set. Otherwise the mounts of this process are read, and a table that
// cannot be opened gives an empty list, for which Initialiser adds no network root.
QList<TypeLecteurReseau> LecteursReseau()
{
    if (LecteursReseauConsole()) return LecteursReseauConsole()();
    QFile f(QStringLiteral("/proc/self/mountinfo"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    // The read is capped at 1 << 20 = 1048576 bytes; whatever follows in a longer table is not
    // seen.
    return LireLecteursReseau(f.read(1 << 20));
}

// One backslash anywhere decides for the whole path: "C:\data/x" gives '\'. A text with neither
// separator gives '/'.
QChar SeparateurDe(const QString& AChemin)
{
    return AChemin.contains(u'\\') ? u'\\' : u'/';
}

// An empty path stays empty: adding a separator would turn "no folder" into the root "/". A path
// already ending with its separator is unchanged, so repeated calls do no harm.
QString AvecSeparateur(const QString& AChemin)
{
    if (AChemin.isEmpty()) return AChemin;
    const QChar s = SeparateurDe(AChemin);
    return AChemin.endsWith(s) ? AChemin : AChemin + s;
}

// At least one character is kept, so "/" stays "/", while "C:\data\" becomes "C:\data". It gives
// the form used to compare paths and to cut the last name off.
QString SansSeparateur(const QString& AChemin)
{
    QString r = AChemin;
    const QChar s = SeparateurDe(r);
    while (r.size() > 1 && r.endsWith(s)) r.chop(1);
    return r;
}

// The folder part (with its separator) and the name part of a path.
QString DossierDe(const QString& AChemin)
{
    // The later of the two separators counts, so mixed paths work: "\\srv\share\a.txt" gives
    // "\\srv\share\". A text without one gives an empty folder, which callers use to tell a bare
    // name from a path.
    const qsizetype i = std::max(AChemin.lastIndexOf(u'\\'), AChemin.lastIndexOf(u'/'));
    return i < 0 ? QString() : AChemin.left(i + 1);
}

QString NomDe(const QString& AChemin)
{
    // A path that ends with a separator has an empty name, and a text without separator is a name
    // as a whole.
    const qsizetype i = std::max(AChemin.lastIndexOf(u'\\'), AChemin.lastIndexOf(u'/'));
    return i < 0 ? AChemin : AChemin.mid(i + 1);
}

QString Joindre(const QString& ADossier, const QString& ANom)
{
    return ADossier.isEmpty() ? ANom : AvecSeparateur(ADossier) + ANom;
}

// An empty name is refused as well, so pressing OK on an empty box leaves the dialog open.
bool NomValide(const QString& ANom)
{
    return !ANom.isEmpty() && std::none_of(ANom.begin(), ANom.end(), [](QChar c) { return CaracteresInterditsNom.contains(c); });
}

QString CaracteresAffiches()
{
    QStringList l;
    for (QChar c : CaracteresInterditsNom) l << QString(c);
    return l.join(u' ');
}

// An input query that refuses, with its warning, a text its check rejects.
class TSaisieVerifiee : public QInputDialog
{
public:
    TSaisieVerifiee(QWidget* AParent, std::function<bool(const QString&)> AVerifier)
        : QInputDialog(AParent), FVerifier(std::move(AVerifier)) {}
    // QDialog sends both acceptance and cancelling through done(), so this one override covers the
    // OK button and the Enter key. Returning without calling the base keeps the dialog open with
    // the text as typed; cancelling is never checked.
    void done(int AResultat) override
    {
        if (AResultat == QDialog::Accepted && FVerifier && !FVerifier(textValue())) return;
        QInputDialog::done(AResultat);
    }

private:
    // Shows its own warning when it refuses a text, since done() says nothing itself. An empty
    // function accepts everything.
    std::function<bool(const QString&)> FVerifier;
};

// ATexte is both the text first shown and the result. It is written only on acceptance, so after a
// false return the caller still has its own value.
bool Saisir(QWidget* AParent, const QString& ATitre, const QString& AInvite, QString& ATexte,
            const std::function<bool(const QString&)>& AVerifier)
{
    TSaisieVerifiee d(AParent, AVerifier);
    d.setObjectName(QStringLiteral("SaisieExplorateur"));
    d.setWindowTitle(ATitre);
    d.setLabelText(AInvite);
    d.setTextValue(ATexte);
    d.setOkButtonText(LoadResString(SExploOK));
    d.setCancelButtonText(LoadResString(SExploAnnuler));
    if (d.exec() != QDialog::Accepted) return false;
    ATexte = d.textValue();
    return true;
}

// The origin of the server's dates in this machine's time, once per listing: building it calls
// mktime, which rereads the time zone each time.
qint64 OrigineDates()
{
    // Day zero of a TDateTime is 30 December 1899 at midnight. Built without a time zone, the
    // QDateTime is in local time.
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).toMSecsSinceEpoch();
}

QDateTime DateTimeToQDateTime(TDateTime AValeur, qint64 AOrigine)
{
    // The value counts days, with the time of day as the fraction, and a day has 86400000 ms. A
    // value of 1.5 adds 129600000 ms, a day and a half, to the origin. The conversion to qint64
    // drops any part of a millisecond.
    return QDateTime::fromMSecsSinceEpoch(AOrigine + qint64(AValeur * 86400000.0));
}

QIcon IconeStandard(QFileIconProvider::IconType AType)
{
    return QFileIconProvider().icon(AType);
}

} // namespace

// Asks for two equal leading separators, a host and a share, then optionally more path:
// "\\srv\share" and "//srv/share/dir" match, "\\srv" and "C:\data" do not. The expression is
// static so that it is compiled once.
bool EstCheminUNC(const QString& AChemin)
{
    static const QRegularExpression unc(QStringLiteral(R"(^(\\\\|//)[^\\/:*?"<>|]+[\\/][^\\/:*?"<>|]+([\\/][^:*?"<>|]*)?$)"));
    return unc.match(AChemin).hasMatch();
}

// Cuts a UNC path down to host and share: "\\srv\share\a\b" gives "\\srv\share". The two leading
// characters are dropped unchecked, so call it on a path EstCheminUNC has accepted. Empty parts
// are skipped, and fewer than two parts give an empty result.
QString PartageDeCheminUNC(const QString& AChemin)
{
    const QChar s = AChemin.startsWith(QStringLiteral("//")) ? u'/' : u'\\';
    const QStringList parties = AChemin.mid(2).split(QRegularExpression(QStringLiteral(R"([\\/])")), Qt::SkipEmptyParts);
    if (parties.size() < 2) return QString();
    return QString(s) + s + parties[0] + s + parties[1];
}

// Takes effect at the next Initialiser, where the list is read. Passing an empty function brings
// back the mount table.
void DefinirLecteursReseauConsole(std::function<QList<TypeLecteurReseau>()> ALecteurs)
{
    LecteursReseauConsole() = std::move(ALecteurs);
}

// --- the file list's model

int TModeleFichiersADistance::rowCount(const QModelIndex& AParent) const
{
    // The list is flat: a valid parent is one of its rows, and a row has no children.
    return AParent.isValid() ? 0 : int(FElements.size());
}

QVariant TModeleFichiersADistance::data(const QModelIndex& AIndex, int ARole) const
{
    if (!AIndex.isValid() || AIndex.row() >= FElements.size()) return {};
    const TypeElementFichier& e = FElements[AIndex.row()];
    switch (ARole) {
    case Qt::DisplayRole: return e.Nom;
    case Qt::DecorationRole: return e.Icone;
    case Qt::ToolTipRole:
        return QStringList{e.Nom, QLocale().toString(e.DateModification, QLocale::ShortFormat), e.Type, e.Taille}.join(u'\n');
    // The full path on the server, for code that holds just an index of the model.
    case Qt::UserRole: return e.Chemin;
    default: return {};
    }
}

// The new elements come in whatever order the server sent them, so the column and direction chosen
// earlier are applied again after the replacement.
void TModeleFichiersADistance::Remplir(QList<TypeElementFichier> AElements)
{
    beginResetModel();
    FElements = std::move(AElements);
    endResetModel();
    Trier();
}

// A second click on the same column turns the direction round. Another column keeps the current
// direction and does not go back to ascending.
void TModeleFichiersADistance::CliquerColonne(int32_t AColonne)
{
    if (AColonne == FColonne) FDescendant = !FDescendant;
    else FColonne = AColonne;
    Trier();
}

// Folders are grouped before the column is looked at. The direction is applied last and so turns
// the grouping too: folders come first when ascending, last when descending. Names and types
// ignore case.
void TModeleFichiersADistance::Trier()
{
    const auto comparer = [this](const TypeElementFichier& A, const TypeElementFichier& B) {
        int r;
        if (A.EstRepertoire != B.EstRepertoire) r = A.EstRepertoire ? -1 : 1;
        else if (FColonne == 0) r = A.Nom.compare(B.Nom, Qt::CaseInsensitive);
        else if (FColonne == 1) r = A.DateModification < B.DateModification ? -1 : (B.DateModification < A.DateModification ? 1 : 0);
        else if (FColonne == 2) r = A.Type.compare(B.Type, Qt::CaseInsensitive);
        else r = A.Taille.compare(B.Taille, Qt::CaseInsensitive);
        return FDescendant ? -r : r;
    };
    // A reset makes the views drop their current row, so a selection does not survive sorting.
    beginResetModel();
    // Being stable, the sort leaves equal rows in their previous order: sort by name, then by
    // type, and files of one type remain in name order.
    std::stable_sort(FElements.begin(), FElements.end(),
                     [&](const TypeElementFichier& A, const TypeElementFichier& B) { return comparer(A, B) < 0; });
    endResetModel();
}

// Case is ignored and the first match wins, so where two names differ by case alone the upper row
// is found. Returns -1 when there is none.
int32_t TModeleFichiersADistance::Ligne(const QString& ANom) const
{
    for (qsizetype i = 0; i < FElements.size(); ++i)
        if (FElements[i].Nom.compare(ANom, Qt::CaseInsensitive) == 0) return int32_t(i);
    return -1;
}

// --- the frame

TFrameExplorateurADistance::TFrameExplorateurADistance(QWidget* AParent) : QWidget(AParent)
{
    setObjectName(QStringLiteral("FrameExplorateurADistance"));
    auto* couche = new QVBoxLayout(this);
    couche->setContentsMargins(0, 0, 0, 0);
    FSplitter = new QSplitter(Qt::Horizontal, this);
    FArbre = new TVWTreeviewListe(FSplitter);
    FArbre->setObjectName(QStringLiteral("FTVExplorateur"));
    FArbre->SetDefaultRowHeight(int32_t(FArbre->GetDefaultRowHeight() * 1.2));
    FPanelVueFichiers = new QWidget(FSplitter);
    auto* coucheFichiers = new QVBoxLayout(FPanelVueFichiers);
    coucheFichiers->setContentsMargins(0, 0, 0, 0);
    FListe = new QListView(FPanelVueFichiers);
    FListe->setObjectName(QStringLiteral("FListView"));
    FListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FModele = new TModeleFichiersADistance(FListe);
    FListe->setModel(FModele);
    coucheFichiers->addWidget(FListe);
    // Extra width is shared 1 to 2 between the tree and the file panel.
    FSplitter->setStretchFactor(0, 1);
    FSplitter->setStretchFactor(1, 2);
    couche->addWidget(FSplitter, 1);

    FPanelBas = new QWidget(this);
    auto* coucheBas = new QHBoxLayout(FPanelBas);
    coucheBas->setContentsMargins(4, 4, 4, 4);
    FLabelNom = new QLabel(LoadResString(SExploNomDuFichier), FPanelBas);
    FEditNom = new QLineEdit(FPanelBas);
    FEditNom->setObjectName(QStringLiteral("EditNomFichier"));
    FFiltres = new QComboBox(FPanelBas);
    FFiltres->setObjectName(QStringLiteral("CBFiltres"));
    coucheBas->addWidget(FLabelNom);
    coucheBas->addWidget(FEditNom, 1);
    coucheBas->addWidget(FFiltres);
    couche->addWidget(FPanelBas);
    // the tree's own pop-up: it asks OnContextPopup first, which shows this menu or none
    FMenu = new TVWPopupMenu(this);
    FMenu->setObjectName(QStringLiteral("MenuExplorateur"));
    FArbre->SetPopupMenu(static_cast<TVWPopupMenu*>(FMenu));

    // the six pictures of the node kinds
    const QIcon icones[] = {IconeStandard(QFileIconProvider::Drive), IconeStandard(QFileIconProvider::Network),
                            IconeStandard(QFileIconProvider::Folder), IconeStandard(QFileIconProvider::Computer),
                            IconeStandard(QFileIconProvider::Network), IconeStandard(QFileIconProvider::Drive)};
    // AjouterNoeud uses the number of the kind as image index, so the order of this array must
    // follow the values of TypeNoeudExplorateur. Adding or moving a kind means changing both.
    for (const QIcon& i : icones) {
        // FIcones owns the pictures and the tree is handed bare pointers, so they must stay there
        // as long as the tree draws. With unique_ptr, a growing container moves the pointers and
        // not the pictures.
        FIcones.push_back(std::make_unique<TGraphic>(i.pixmap(16, 16).toImage()));
        FArbre->Icones() << FIcones.back().get();
    }
    FIconeDossier = IconeStandard(QFileIconProvider::Folder);

    // Deployer fetches the missing children before the tree opens the node, and its result is true
    // in every case, so expansion is never refused here.
    FArbre->OnNodeExpanding = [this](TObject*, uint32_t N, const TypeTreeNode&, bool& AAccepter) {
        AAccepter = Deployer(N) || AAccepter;
    };
    FArbre->OnNodeChange = [this](TObject*, uint32_t N, const TypeTreeNode&) { ChangerNoeud(N); };
    // ATraite is set before it is known whether there is a menu, so a click on empty space or on
    // an unselected node shows nothing.
    FArbre->OnContextPopup = [this](QObject*, TPoint APoint, bool& ATraite) {
        TypeTreeNode n;
        const uint32_t numero = FArbre->GetNoeudALaPosition(APoint.X, APoint.Y, n);
        ATraite = true;
        if (PreparerMenu(numero)) FMenu->popup(QCursor::pos());
    };
    // Qt sends clicked for the first half of a double click, so the listener hears of the
    // selection before the validation that DoubleCliquerElement sends.
    connect(FListe, &QListView::clicked, this, [this](const QModelIndex& I) { SelectionnerElement(I.row()); });
    connect(FListe, &QListView::doubleClicked, this, [this](const QModelIndex& I) { DoubleCliquerElement(I.row()); });
    // activated comes from a choice by the user, not from setCurrentIndex, so the selection made
    // in Initialiser does not start a listing.
    connect(FFiltres, &QComboBox::activated, this, [this](int I) { ChangerFiltre(I); });
    // editingFinished comes on Enter and also when the box loses focus, so leaving the box is
    // enough to navigate to the typed path.
    connect(FEditNom, &QLineEdit::editingFinished, this, [this] { ValiderNomFichier(); });
}

// The child widgets are destroyed by the QWidget base, after the members of this class. A tree
// event sent at that point would run a lambda on a frame that is half gone, so the three callbacks
// are removed first.
TFrameExplorateurADistance::~TFrameExplorateurADistance()
{
    FArbre->OnNodeExpanding = nullptr;
    FArbre->OnNodeChange = nullptr;
    FArbre->OnContextPopup = nullptr;
}

// The guard also goes to the copied requests. FAvecGarde is needed because a null FGarde could
// mean either that no guard was given or that it has since been destroyed.
void TFrameExplorateurADistance::SetContexte(const TRequetesSystemeFichierADistance& ARequetes, QObject* AGarde)
{
    FRequetes = ARequetes;
    FRequetes.SetGarde(AGarde);
    FGarde = AGarde;
    FAvecGarde = AGarde != nullptr;
}

// Called when a request has returned and before its answer is put into the widgets. EAbort carries
// no message: it ends the work silently, and its handlers either swallow it or pass it on, without
// a warning. Without a guard it never throws.
void TFrameExplorateurADistance::VerifierGarde() const
{
    if (FAvecGarde && !FGarde) throw EAbort(QString());
}

// APere 0 adds a root. AAvecFils with ACharge false marks a node that can be opened but whose
// children are still to be fetched; Deployer does so on the first expansion. The kind serves both
// as stored type and as image index.
uint32_t TFrameExplorateurADistance::AjouterNoeud(uint32_t APere, const QString& ACaption, const QString& AChemin,
                                                  TypeNoeudExplorateur AGenre, bool AAvecFils, bool ACharge)
{
    TypeTreeNode n = TypeTreeNode::DefaultTreeNode(ACaption, nullptr);
    n.IdString = AChemin;
    n.CustomSortIndex = int32_t(AGenre);
    n.LeftImageIndex = {int32_t(AGenre)};
    n.HasChildren = AAvecFils;
    n.Tag = ACharge ? 1 : 0;
    return FArbre->AjouterNoeudFils(APere, n);
}

// A node that cannot be read counts as tneGroupe, the kind for which PreparerMenu offers no
// action.
TypeNoeudExplorateur TFrameExplorateurADistance::Genre(uint32_t ANoeud) const
{
    TypeTreeNode n;
    return FArbre->LireNoeud(ANoeud, n) ? TypeNoeudExplorateur(n.CustomSortIndex) : TypeNoeudExplorateur::tneGroupe;
}

QString TFrameExplorateurADistance::CheminNoeud(uint32_t ANoeud) const
{
    TypeTreeNode n;
    return FArbre->LireNoeud(ANoeud, n) ? n.IdString : QString();
}

// Searches the nodes already in the tree and fetches nothing, unlike ChercherNoeud. Case and
// trailing separators are ignored, so "C:\Data\" finds "c:\data"; nodes without a path are
// skipped. Returns 0 when none fits.
uint32_t TFrameExplorateurADistance::NoeudDeChemin(const QString& AChemin) const
{
    const QString cible = SansSeparateur(AChemin);
    for (uint32_t n : FArbre->GetNumerosNoeuds()) {
        const QString c = CheminNoeud(n);
        if (!c.isEmpty() && SansSeparateur(c).compare(cible, Qt::CaseInsensitive) == 0) return n;
    }
    return 0;
}

// Type name and icon are worked out once per extension and kept under its lower-case form. Entries
// made by Initialiser start with an empty NomType and are completed at first use. The result
// refers into the container, so use it before another call, which may insert.
TFrameExplorateurADistance::TInfosFiltre& TFrameExplorateurADistance::InfosExtension(const QString& AExtension)
{
    const QString cle = AExtension.toLower();
    auto it = FFiltresParExtension.find(cle);
    if (it == FFiltresParExtension.end()) it = FFiltresParExtension.insert(cle, TInfosFiltre{});
    if (it->NomType.isEmpty()) {
        // from the kind's name alone: the file is never read
        static const QMimeDatabase types;
        const QMimeType t = types.mimeTypeForFile(QStringLiteral("fichier") + AExtension, QMimeDatabase::MatchExtension);
        it->NomType = t.comment();
        static const QFileIconProvider icones;
        it->Icone = icones.icon(QFileInfo(QStringLiteral("fichier") + AExtension));
        // a desktop without an icon theme has none for the kind: the plain file's
        if (it->Icone.pixmap(16, 16).isNull())
            it->Icone = IconeStandard(QFileIconProvider::File);
    }
    return *it;
}

// FClesFiltres runs parallel to the combo box. The filter for all kinds has a key such as
// "*.doc;*.xls", split here into two masks; a single one has ".doc", which becomes "*.doc". With
// nothing selected the list is empty.
QStringList TFrameExplorateurADistance::MasquesSelectionnes() const
{
    const int i = FFiltres->currentIndex();
    if (i < 0 || i >= FClesFiltres.size()) return {};
    const QString cle = FClesFiltres[i];
    const auto it = FFiltresParExtension.constFind(cle.toLower());
    if (it != FFiltresParExtension.cend() && it->FiltreTous) return cle.split(u';', Qt::SkipEmptyParts);
    return {QStringLiteral("*") + cle};
}

// Can be called again: filters, tree and list are emptied first. A duplicate extension throws to
// the caller, since the filters are built outside the try block. Within it, EAbort goes on to the
// caller and other errors leave the frame with what was already built.
void TFrameExplorateurADistance::Initialiser(const QString& ACheminInitial, uint32_t AOptions, const TypeDefinitionsFiltre& AFiltres,
                                             TEvenementSelectionExplorateur AEvenement)
{
    FEvenement = std::move(AEvenement);
    FFiltresParExtension.clear();
    FClesFiltres.clear();
    FFiltres->clear();
    TypeDefinitionFiltre tous;
    // The combined filter comes first, so its item number is 0. Its key keeps the asterisks: with
    // a single definition it is "*.doc" and does not collide with the key ".doc" added below.
    if (AFiltres.TryContruireFiltreTous(tous)) {
        QStringList masques;
        for (const TypeDefinitionFiltre& d : AFiltres.FDefinitions) masques << QStringLiteral("*") + d.Extension;
        const QString cle = masques.join(u';');
        FFiltres->addItem(tous.Titre.isEmpty() ? LoadResString(SExploTousLesFichiersFiltre) : tous.Titre);
        FClesFiltres << cle;
        FFiltresParExtension.insert(cle.toLower(), TInfosFiltre{0, true, {}, {}});
    }
    int selection = -1;
    for (const TypeDefinitionFiltre& d : AFiltres.FDefinitions) {
        // Compared in lower case, so ".DOC" after ".doc" is a duplicate. One map entry cannot
        // stand for two combo items.
        if (FFiltresParExtension.contains(d.Extension.toLower()))
            throw Exception(Format(QStringLiteral("L'extension %s est déjà déclarée."), {d.Extension}));
        const int item = FFiltres->count();
        FFiltres->addItem(Format(QStringLiteral("%s (*%s)"), {d.Titre, d.Extension}));
        FClesFiltres << d.Extension;
        FFiltresParExtension.insert(d.Extension.toLower(), TInfosFiltre{item, false, {}, {}});
        // The first extension that ends the starting path wins: "C:\a.xls" selects the .xls
        // filter. The catch-all ".*" is passed over; with no match the first item is selected, or
        // none if the box is empty.
        if (selection < 0 && d.Extension != QStringLiteral(".*") && ACheminInitial.endsWith(d.Extension, Qt::CaseInsensitive))
            selection = item;
    }
    FFiltres->setCurrentIndex(selection < 0 ? (FFiltres->count() ? 0 : -1) : selection);

    FOptions = AOptions;
    // Without ModeFichier() just the tree is visible and the frame serves to choose a folder.
    FPanelVueFichiers->setVisible(ModeFichier());
    FPanelBas->setVisible(ModeFichier());
    FEditNom->setReadOnly(!(AOptions & OptionsExplorateur::NomSaisissable));

    // Node numbers of an earlier tree mean nothing in the new one. Zero stands for "no such root",
    // and ChercherNoeud and the refreshes of shares skip it.
    FRacineDisques = FRacineReseau = FRacineAutres = 0;
    FModele->Vider();
    FArbre->Vider();
    try {
        const TypeInfosServeur infos = FRequetes.GetInfosServeur();
        VerifierGarde();
        // While this is set, Deployer does not ask for a share when the node of other shares is
        // expanded empty. Each way out of the block clears it.
        FInitialisation = true;
        // ouvert tells whether this call began an update, and EndUpdate is called just in that
        // case. The catch below does the same before rethrowing, so the tree is not left with its
        // update open.
        const bool ouvert = FArbre->BeginUpdate();
        try {
            FRacineDisques = AjouterNoeud(0, Format(LoadResString(SExploDisquesLocaux), {infos.NomMachineServeur}), QString(),
                                          TypeNoeudExplorateur::tneGroupe, true, true);
            // A disk without a path is added as a childless node already marked as loaded, so
            // expanding it sends no request.
            for (const TypeDisqueOuPartage& d : infos.DisquesLocaux)
                AjouterNoeud(FRacineDisques, d.Nom, d.Chemin, TypeNoeudExplorateur::tneDisqueLocal, !d.Chemin.isEmpty(),
                             d.Chemin.isEmpty());
            const QList<TypeLecteurReseau> lecteurs = LecteursReseau();
            if (!lecteurs.isEmpty()) {
                FRacineReseau = AjouterNoeud(0, Format(LoadResString(SExploPartagesVusDeMonPoste), {GetNomDNSCompletMachine()}),
                                             QString(), TypeNoeudExplorateur::tneGroupe, true, true);
                for (const TypeLecteurReseau& l : lecteurs)
                    AjouterNoeud(FRacineReseau, Format(QStringLiteral("%s (%s)"), {l.CheminUNC, l.PointMontage}), l.CheminUNC,
                                 TypeNoeudExplorateur::tneLecteurReseau, true, false);
            }
            // Marked as loaded when shares are known. With none, Tag stays 0 and HasChildren true,
            // so the node can still be opened, and opening it leads to DeclarerPartage.
            FRacineAutres = AjouterNoeud(0, LoadResString(SExploAutresPartages), QString(), TypeNoeudExplorateur::tneAutresPartages,
                                         true, !infos.PartagesMemorises.isEmpty());
            for (const TypeDisqueOuPartage& p : infos.PartagesMemorises)
                AjouterNoeud(FRacineAutres, p.Chemin, p.Chemin, TypeNoeudExplorateur::tnePartage, true, false);
        } catch (...) {
            if (ouvert) FArbre->EndUpdate();
            FInitialisation = false;
            throw;
        }
        if (ouvert) FArbre->EndUpdate();

        bool trouve = false;
        if (!ACheminInitial.isEmpty() && FRequetes.EstUnCheminAccessible(ACheminInitial, ModeFichier(), false)) {
            VerifierGarde();
            if (ModeFichier()) FEditNom->setText(NomDe(ACheminInitial));
            AllerA(ACheminInitial);
            // Set after AllerA, whose node selection may itself change the current folder, and set
            // even if no node was found.
            FRepertoireCourant = AvecSeparateur(ModeFichier() ? DossierDe(ACheminInitial) : ACheminInitial);
            trouve = true;
        } else if (ModeFichier() && !DossierDe(ACheminInitial).isEmpty() &&
                   FRequetes.EstUnCheminAccessible(DossierDe(ACheminInitial), false, false)) {
            // The starting file cannot be reached but its folder can. The folder is opened and the
            // name kept in the box, as for a file that does not exist yet.
            VerifierGarde();
            FEditNom->setText(NomDe(ACheminInitial));
            AllerA(DossierDe(ACheminInitial));
            FRepertoireCourant = DossierDe(ACheminInitial);
            trouve = true;
        }
        // Neither the path nor its folder could be reached: fall back on the first local disk and
        // open the roots, so that the user sees where to start.
        if (!trouve) {
            VerifierGarde();
            if (!infos.DisquesLocaux.isEmpty()) {
                FEditNom->setText(NomDe(ACheminInitial));
                AllerA(AvecSeparateur(infos.DisquesLocaux.constFirst().Chemin));
                FRepertoireCourant = AvecSeparateur(infos.DisquesLocaux.constFirst().Chemin);
            }
            for (uint32_t r : {FRacineDisques, FRacineReseau, FRacineAutres})
                if (r) FArbre->DeployerNoeud(r, false);
        }
    } catch (const EAbort&) {
        FInitialisation = false;
        throw;
    } catch (const std::exception&) {
        // the frame shows what it has
    }
    FInitialisation = false;
}

// A node with Tag 1 has its children already. Disks, mounts, shares and folders fetch theirs; the
// node of other shares, when empty, asks the user to declare one instead. The result is true even
// if the fetch failed.
bool TFrameExplorateurADistance::Deployer(uint32_t ANoeud)
{
    TypeTreeNode n;
    if (!FArbre->LireNoeud(ANoeud, n) || n.Tag == 1) return true;
    if (TypeNoeudExplorateur(n.CustomSortIndex) != TypeNoeudExplorateur::tneAutresPartages) {
        ChargerSousRepertoires(ANoeud);
        return true;
    }
    if (n.NumerosFils.isEmpty() && !FInitialisation) DeclarerPartage();
    return true;
}

// Adds one level of folders and then marks the node as loaded. If the request fails, the user is
// warned and Tag stays as it was, so the next expansion tries again. The old children are not
// removed here; Rafraichir does that beforehand.
void TFrameExplorateurADistance::ChargerSousRepertoires(uint32_t ANoeud)
{
    const QString chemin = CheminNoeud(ANoeud);
    try {
        const QStringList fils = FRequetes.GetRepertoiresFils(chemin, Caches());
        VerifierGarde();
        const QString prefixe = AvecSeparateur(chemin);
        for (const QString& f : fils) {
            // The caption is the path relative to the parent: under "C:\data", "C:\data\sub" gives
            // "sub". An answer that does not begin with the parent's path shows its last
            // component.
            QString caption = f.startsWith(prefixe, Qt::CaseInsensitive) ? f.mid(prefixe.size()) : NomDe(SansSeparateur(f));
            caption = SansSeparateur(caption);
            AjouterNoeud(ANoeud, caption, f, TypeNoeudExplorateur::tneDossier, true, false);
        }
        TypeTreeNode n;
        // Read again after the children were added, so that writing the record back does not bring
        // back the earlier state. HasChildren stood for folders not yet fetched; now a folder
        // without subfolders must not promise any.
        if (FArbre->LireNoeud(ANoeud, n)) {
            n.Tag = 1;
            n.HasChildren = false;
            FArbre->ModifierNoeud(ANoeud, std::move(n));
        }
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        Avertir(QString::fromUtf8(e.what()));
        FArbre->setFocus();
    }
}

// AValider is true for a final choice, a double click on a file, and false for a mere change of
// selection. An empty path tells the listener that no file is chosen.
void TFrameExplorateurADistance::Signaler(const QString& AChemin, bool AValider)
{
    if (FEvenement) FEvenement(AChemin, AValider);
}

void TFrameExplorateurADistance::Avertir(const QString& AMessage)
{
    MessageInformationSansTitre(AMessage);
}

// In file mode the name in the box is kept and joined to the new folder, so moving through the
// tree does not lose it. A group has no path: the list is emptied and the bare name reported.
void TFrameExplorateurADistance::ChangerNoeud(uint32_t ANoeud)
{
    if (!ANoeud) return;
    const QString chemin = CheminNoeud(ANoeud);
    if (ModeFichier()) {
        // Whatever sets this field leaves it empty or ending with a separator, so that a name can
        // simply be appended.
        FRepertoireCourant = AvecSeparateur(chemin);
        ListerFichiers(FRepertoireCourant);
        Signaler(FRepertoireCourant + NomDe(FEditNom->text()), false);
    } else {
        Signaler(chemin, false);
    }
}

void TFrameExplorateurADistance::ListerFichiers(const QString& ARepertoire)
{
    // Emptied before the request, so the files of the previous folder do not stay on screen under
    // the new one while the answer is awaited or if EAbort ends the listing.
    FModele->Vider();
    if (ARepertoire.isEmpty()) return;
    QList<TypeElementFichier> elements;
    try {
        const TFichierOuRepertoireDynArray entrees = FRequetes.GetRepertoiresEtFichiers(ARepertoire, MasquesSelectionnes(), Caches());
        VerifierGarde();
        elements.reserve(entrees.size());
        const qint64 origine = OrigineDates();
        for (const TypeFichierOuRepertoire& e : entrees) {
            TypeElementFichier l;
            l.Nom = e.Nom;
            l.Chemin = Joindre(ARepertoire, e.Nom);
            l.EstRepertoire = !e.EstUnFichier;
            l.DateModification = DateTimeToQDateTime(e.DateModification, origine);
            if (e.EstUnFichier) {
                // The test is > 0 and not >= 0, so the leading dot of ".profile" does not start an
                // extension. "a.tar.gz" gives ".gz", and a name without extension shares the entry
                // with the empty key.
                const qsizetype point = e.Nom.lastIndexOf(u'.');
                const TInfosFiltre& i = InfosExtension(point > 0 ? e.Nom.mid(point) : QString());
                l.Type = i.NomType;
                l.Icone = i.Icone;
                // A negative size is raised to 0 first; converted directly to uint64_t, -1 would
                // become 18446744073709551615.
                l.Taille = TFile::TailleEnChaine(uint64_t(std::max<int64_t>(e.Taille, 0)));
            } else {
                l.Type = LoadResString(SExploDossierDeFichiers);
                l.Icone = FIconeDossier;
            }
            elements.append(std::move(l));
        }
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception&) {
        // the list shows what was added
    }
    FModele->Remplir(std::move(elements));
}

// Rebuilt at each request, since the entries depend on the kind of node. A menu is offered just
// for the node that is selected, and returning false means that none is shown.
bool TFrameExplorateurADistance::PreparerMenu(uint32_t ANoeud)
{
    FMenu->clear();
    if (!ANoeud || ANoeud != FArbre->GetNumeroNoeudSelectionne()) return false;
    const TypeNoeudExplorateur genre = Genre(ANoeud);
    if (genre == TypeNoeudExplorateur::tneGroupe) return false;
    if (genre == TypeNoeudExplorateur::tneAutresPartages) {
        FMenu->addAction(LoadResString(SExploDeclarerPartageMenu), this, [this] { DeclarerPartage(); });
        return true;
    }
    // The entries remember the node by number and not by a copy, so its path is read when the
    // action runs. Creating and refreshing apply to disks, mounts, shares and folders alike.
    FMenu->addAction(LoadResString(SExploCreerDossierMenu), this, [this, ANoeud] { CreerDossier(ANoeud); });
    if (genre == TypeNoeudExplorateur::tneDossier)
        FMenu->addAction(LoadResString(SExploRenommerMenu), this, [this, ANoeud] { RenommerDossier(ANoeud); });
    if (genre == TypeNoeudExplorateur::tnePartage)
        FMenu->addAction(LoadResString(SExploSupprimerPartageMenu), this, [this, ANoeud] { SupprimerPartage(ANoeud); });
    FMenu->addAction(LoadResString(SExploRafraichirMenu), this, [this, ANoeud] { Rafraichir(ANoeud); });
    return true;
}

namespace {
// Given to both folder dialogs as their check, it shows the warning itself, and the dialog then
// stays open for a correction.
bool VerifierNomDossier(const QString& ANom)
{
    if (NomValide(ANom)) return true;
    MessageInformationSansTitre(Format(LoadResString(SExploNomDossierInvalide), {CaracteresAffiches()}));
    return false;
}
} // namespace

void TFrameExplorateurADistance::CreerDossier(uint32_t ANoeud)
{
    QString nom;
    if (!Saisir(this, LoadResString(SExploCreerDossierTitre), LoadResString(SExploSaisirNomDossier), nom, VerifierNomDossier)) return;
    try {
        // The guard is checked before the tree is refreshed. An EAbort ends the action without a
        // word, since this is the top of a menu action; other errors are shown and the tree keeps
        // its state.
        FRequetes.CreerDossier(CheminNoeud(ANoeud), nom);
        VerifierGarde();
        // The subfolders are fetched again and the one with the new name is selected.
        Rafraichir(ANoeud, nom);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        Avertir(QString::fromUtf8(e.what()));
    }
}

// The dialog starts with the current name, and leaving it unchanged sends no request. That
// comparison is case-sensitive, so changing "Data" to "data" counts as a new name.
void TFrameExplorateurADistance::RenommerDossier(uint32_t ANoeud)
{
    TypeTreeNode n;
    if (!FArbre->LireNoeud(ANoeud, n)) return;
    QString nom = n.Caption;
    if (!Saisir(this, LoadResString(SExploRenommerDossierTitre), LoadResString(SExploSaisirNomDossier), nom, VerifierNomDossier) ||
        nom == n.Caption)
        return;
    // Taken before the refresh: Rafraichir removes all children of the parent, this node among
    // them, after which ANoeud is no longer valid.
    const uint32_t pere = n.NumeroPere;
    try {
        // The request takes folder, old name and new name apart: "C:\data\old" is sent as
        // "C:\data\" and "old". A trailing separator is removed first, otherwise the folder part
        // would be the whole path.
        FRequetes.RenommerDossier(DossierDe(SansSeparateur(n.IdString)), n.Caption, nom);
        VerifierGarde();
        Rafraichir(pere, nom);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        Avertir(QString::fromUtf8(e.what()));
    }
}

void TFrameExplorateurADistance::DeclarerPartage()
{
    QString partage;
    const auto verifier = [](const QString& A) {
        // The size test refuses anything beyond host and share. "\\srv\share" has 11 characters
        // and passes; "\\srv\share\" has 12 and its share part 11, so it is refused.
        if (EstCheminUNC(A) && PartageDeCheminUNC(A).size() == A.size()) return true;
        MessageInformationSansTitre(LoadResString(SExploPartageInvalide));
        return false;
    };
    if (!Saisir(this, LoadResString(SExploAjouterPartageTitre), LoadResString(SExploSaisirPartage), partage, verifier)) return;
    try {
        FRequetes.DeclarerPartage(partage);
        VerifierGarde();
        if (FRacineAutres) Rafraichir(FRacineAutres, partage);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        Avertir(QString::fromUtf8(e.what()));
    }
}

void TFrameExplorateurADistance::SupprimerPartage(uint32_t ANoeud)
{
    // Read before the refresh, which deletes this node with the other children of its parent.
    const uint32_t pere = FArbre->GetNumeroPere(ANoeud);
    try {
        FRequetes.SupprimerDeclarationPartage(CheminNoeud(ANoeud));
        VerifierGarde();
        Rafraichir(pere);
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        Avertir(QString::fromUtf8(e.what()));
    }
}

// Drops everything below the node and fetches it anew, then opens it and, if a name is given,
// selects the direct child with that caption. Numbers of the former descendants are invalid
// afterwards. An unknown node is ignored.
void TFrameExplorateurADistance::Rafraichir(uint32_t ANoeud, const QString& ANomASelectionner)
{
    TypeTreeNode n;
    if (!FArbre->LireNoeud(ANoeud, n)) return;
    const TypeNoeudExplorateur genre = TypeNoeudExplorateur(n.CustomSortIndex);
    const bool ouvert = FArbre->BeginUpdate();
    try {
        FArbre->SupprimerNoeuds(FArbre->GetNoeudsDescendants(ANoeud));
        if (genre == TypeNoeudExplorateur::tneAutresPartages) {
            const TDisqueOuPartageDynArray partages = FRequetes.GetPartagesMemorises();
            VerifierGarde();
            for (const TypeDisqueOuPartage& p : partages)
                AjouterNoeud(ANoeud, p.Chemin, p.Chemin, TypeNoeudExplorateur::tnePartage, true, false);
            // The record read at the start still describes the node before its children were
            // replaced, so it is read again before Tag is set.
            if (FArbre->LireNoeud(ANoeud, n)) {
                n.Tag = 1;
                FArbre->ModifierNoeud(ANoeud, std::move(n));
            }
        } else if (genre != TypeNoeudExplorateur::tneGroupe) {
            // The node is put back into its unfetched state before the request, so if the request
            // fails it can still be expanded to try once more.
            n.Tag = 0;
            n.HasChildren = true;
            FArbre->ModifierNoeud(ANoeud, std::move(n));
            ChargerSousRepertoires(ANoeud);
        }
    } catch (...) {
        if (ouvert) FArbre->EndUpdate();
        throw;
    }
    if (ouvert) FArbre->EndUpdate();
    // Expanded after the update is closed. Tag is already 1 after a successful fetch, so Deployer
    // returns at once and sends no second request.
    FArbre->DeployerNoeud(ANoeud, false);
    if (!ANomASelectionner.isEmpty()) {
        TypeTreeNode p;
        if (FArbre->LireNoeud(ANoeud, p))
            for (uint32_t f : p.NumerosFils) {
                TypeTreeNode c;
                // Case is ignored, so a folder or share is found even if the server returns its
                // name in other capitals. For shares the caption is the whole UNC path.
                if (FArbre->LireNoeud(f, c) && c.Caption.compare(ANomASelectionner, Qt::CaseInsensitive) == 0) {
                    FArbre->SelectionnerNoeud(f);
                    FArbre->MontrerNoeud(f);
                    break;
                }
            }
    }
}

void TFrameExplorateurADistance::ChangerFiltre(int AIndex)
{
    if (AIndex < 0 || AIndex >= FClesFiltres.size()) return;
    // The list is fetched again even when the name in the box stays as it is, because the masks
    // are applied by the request and not by the model.
    ListerFichiers(FRepertoireCourant);
    const auto it = FFiltresParExtension.constFind(FClesFiltres[AIndex].toLower());
    if (it == FFiltresParExtension.cend() || it->FiltreTous || FEditNom->text().isEmpty()) return;
    // only the extension changes
    QString nom = FEditNom->text();
    // "rapport.doc" with the filter ".xls" becomes "rapport.xls". A dot in first place belongs to
    // the name, so ".profile" gets the new extension appended.
    const qsizetype point = nom.lastIndexOf(u'.');
    if (point > 0) nom.truncate(point);
    FEditNom->setText(nom + FClesFiltres[AIndex]);
}

// Accepts a bare name or a full path. After navigating, the box keeps just the name and the folder
// is held by FRepertoireCourant, which AllerA may have changed by selecting a node.
void TFrameExplorateurADistance::ValiderNomFichier()
{
    QString texte = FEditNom->text();
    if (!texte.isEmpty()) {
        if (DossierDe(texte).isEmpty()) texte = FRepertoireCourant + texte;
        AllerA(texte);
        FEditNom->setText(NomDe(texte));
    }
    const QString edit = FEditNom->text();
    Signaler(DossierDe(edit).isEmpty() ? FRepertoireCourant + edit : edit, false);
}

// A folder or a row outside the list is reported as an empty path, so that an earlier file does
// not stay chosen for the listener.
void TFrameExplorateurADistance::SelectionnerElement(int32_t ALigne)
{
    if (ALigne < 0 || ALigne >= FModele->Nombre()) {
        Signaler(QString(), false);
        return;
    }
    const TypeElementFichier& e = FModele->Element(ALigne);
    if (e.EstRepertoire) {
        Signaler(QString(), false);
        return;
    }
    FRepertoireCourant = DossierDe(e.Chemin);
    FEditNom->setText(e.Nom);
    Signaler(e.Chemin, false);
}

void TFrameExplorateurADistance::DoubleCliquerElement(int32_t ALigne)
{
    if (ALigne < 0 || ALigne >= FModele->Nombre()) return;
    // A copy and not a reference: AllerA selects another node, which refills the model and
    // destroys the element.
    const TypeElementFichier e = FModele->Element(ALigne);
    if (e.EstRepertoire) {
        // The final separator makes the whole path the folder part; without it AllerAUneFois would
        // take the folder's name for a file.
        AllerA(AvecSeparateur(e.Chemin));
        return;
    }
    FEditNom->setText(e.Nom);
    FRepertoireCourant = DossierDe(e.Chemin);
    Signaler(e.Chemin, true);
}

// Goes down from ANoeud, or from the roots for 0, and returns the node whose path is ARepertoire,
// or 0. A branch whose path is not a prefix of the target is left at once, so the server is asked
// just for folders on the way. Groups have no path and are passed through.
uint32_t TFrameExplorateurADistance::ChercherNoeud(const QString& ARepertoire, uint32_t ANoeud)
{
    const QString chemin = ANoeud ? CheminNoeud(ANoeud) : QString();
    if (!chemin.isEmpty()) {
        // Both sides end with a separator, so "C:\data" is not taken for a parent of
        // "C:\database".
        const QString prefixe = AvecSeparateur(chemin);
        const QString cible = AvecSeparateur(ARepertoire);
        if (!cible.startsWith(prefixe, Qt::CaseInsensitive)) return 0;
        if (cible.compare(prefixe, Qt::CaseInsensitive) == 0) return ANoeud;
        TypeTreeNode n;
        // Missing children are fetched here because the search goes deeper than what the user has
        // opened. The list of children must therefore be read after this line.
        if (FArbre->LireNoeud(ANoeud, n) && n.Tag != 1) ChargerSousRepertoires(ANoeud);
    }
    QList<uint32_t> fils;
    if (ANoeud) {
        TypeTreeNode n;
        if (FArbre->LireNoeud(ANoeud, n)) fils = n.NumerosFils;
    } else {
        // The roots are tried in this order, so a share both mounted on this machine and declared
        // to the server is found under the mounts.
        for (uint32_t r : {FRacineDisques, FRacineReseau, FRacineAutres})
            if (r) fils << r;
    }
    for (uint32_t f : fils)
        if (const uint32_t r = ChercherNoeud(ARepertoire, f)) return r;
    return 0;
}

// One attempt without any question to the user; false means that no node has that folder. In
// folder mode a separator is added so that DossierDe returns the whole path and not its parent.
bool TFrameExplorateurADistance::AllerAUneFois(const QString& AChemin)
{
    const QString cible = ModeFichier() ? AChemin : AvecSeparateur(AChemin);
    const QString dossier = DossierDe(cible);
    const uint32_t noeud = ChercherNoeud(dossier, 0);
    if (!noeud) return false;
    // The node is selected before the row is looked up, because the list is filled with that
    // folder's files by ChangerNoeud.
    FArbre->SelectionnerNoeud(noeud);
    FArbre->MontrerNoeud(noeud);
    if (ModeFichier()) {
        // A name missing from the list, such as a new file or one hidden by the filter, leaves the
        // list without a chosen row, and the move still counts as done.
        const int32_t ligne = FModele->Ligne(NomDe(cible));
        if (ligne >= 0) {
            FListe->setFocus();
            FListe->setCurrentIndex(FModele->index(ligne));
        }
    } else {
        FArbre->setFocus();
    }
    return true;
}

// Anything but an explicit yes, closing the message included, counts as a refusal.
bool TFrameExplorateurADistance::ConfirmerDeclarationPartage(const QString& APartage)
{
    return MessageConfirmation(Format(LoadResString(SExploConfirmerDeclarationPartage), {APartage}), QString()) == mrYes;
}

// A path that is not found gets a second attempt if it is a UNC path, since its share may just not
// be declared yet. Once the user agrees, the share is declared and shown under the other shares,
// where the search can reach it. Other paths that are not found are left silently.
void TFrameExplorateurADistance::AllerA(const QString& AChemin)
{
    if (AllerAUneFois(AChemin) || !EstCheminUNC(AChemin)) return;
    const QString partage = PartageDeCheminUNC(AChemin);
    // a declared share makes the server connect to that host with its own account: never
    // without the administrator's word
    if (partage.isEmpty() || !ConfirmerDeclarationPartage(partage)) return;
    try {
        FRequetes.DeclarerPartage(partage);
        VerifierGarde();
        // Needed before the second attempt: ChercherNoeud sees the new share only once its node is
        // in the tree.
        if (FRacineAutres) Rafraichir(FRacineAutres, partage);
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception& e) {
        Avertir(QString::fromUtf8(e.what()));
        return;
    }
    // Tried once more and no further, so a path that still cannot be found does not ask the user
    // again.
    AllerAUneFois(AChemin);
}

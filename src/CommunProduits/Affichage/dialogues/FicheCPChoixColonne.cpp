/*
 * Lets the user choose which columns of a list are shown, in what order, and how many levels are
 * cumulated. ConstruireAffichage loads the descriptors, numbers the columns and fills a two-list
 * transfer control, whose callbacks come back here to allow or refuse moves. FDescriptifs holds
 * the columns by name, FOrdreAffichage their order with hidden ones included, and FToutesColonnes
 * turns names into the control's element numbers. RecalculerCumuls derives the cumulated columns
 * from these, so it must follow changes of order, visibility or count. A variant adds columns from
 * outside sources, and the factory hands windows out behind a counted reference.
 */
#include "CommunProduits/Affichage/dialogues/FicheCPChoixColonne.h"

#include "CommunProduits/Affichage/boutons/FlatBoutonImage.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/controles/AlignementControle.h"
#include "CommunProduits/Affichage/controles/GridPanel.h"
#include "CommunProduits/Affichage/controles/UtilitaireCP_Affichage.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/html/GestionCacheImages.h"
#include "CommunProduits/Affichage/html/VWHTMLUtils.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/InfoColChoixColonne.h"
#include "CommunProduits/Affichage/visionneuse/VWHTMLViewer.h"
#include "core/DictionnaireExtensions.h"
#include "core/Format.h"
#include "core/ResourceString.h"
#include "core/text/Comparaisons.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

VW_RESOURCESTRING(SPersonnalisationDesListes, "Personnalisation des listes");
VW_RESOURCESTRING(SDefinitionDesCumuls, "Définition des cumuls");
VW_RESOURCESTRING(SNombreDeRubriquesACumuler, "Nombre de rubriques à cumuler :");
VW_RESOURCESTRING(SValiderChoixColonnes, "Valider");
VW_RESOURCESTRING(SAnnulerChoixColonnes, "Annuler");
VW_RESOURCESTRING(SLargeurParDefautDesColonnes, "Largeur par défaut des colonnes");
VW_RESOURCESTRING(SExplicationCumuls,
                  ": seules les colonnes marquées de ce symbole sont cumulables, leur ordre détermine leur niveau de cumul.");
VW_RESOURCESTRING(SSeulesColonnesSigma, "Seules les colonnes marquées de (Σ) peuvent être cumulables");
VW_RESOURCESTRING(SModificationCumulsImpossible, "Modification impossible");
VW_RESOURCESTRING(SColonnesAffichees, "Colonnes affichées");
VW_RESOURCESTRING(SColonnesCachees, "Colonnes cachées");
VW_RESOURCESTRING(SToutesColonnesChoix, "Toutes");
VW_RESOURCESTRING(SAucuneColonneChoix, "Aucune");

namespace {

const QString AidePersoSaufOrdre = QStringLiteral("MFichePersoListeSaufOrdre");
const QString AidePersonnaliserListe = QStringLiteral("MFichePersonnaliserLaListe");

// Either flag pins the column. The test serves both for a column being moved and for the one whose
// place it would take.
bool Immobile(const TypeDescriptifColonne& AD)
{
    return AD.Fixe || AD.FixedRight;
}

// The caller's last reference frees the window; the window's owner may free it first.
class TReferenceFicheCPChoixColonne : public TAvecInterfaces<TObjetInterfacable, IFicheCPChoixColonne>
{
    VW_CLASS(TReferenceFicheCPChoixColonne, TObjetInterfacable)
public:
    explicit TReferenceFicheCPChoixColonne(TFicheCPChoixColonne* AFiche) : inherited(true), FFiche(AFiche) {}
    // The guarded pointer is null when the owner has already deleted the window, and deleting null
    // does nothing.
    ~TReferenceFicheCPChoixColonne() override { delete FFiche.data(); }

    TFicheCPChoixColonne* Fiche() const { return FFiche.data(); }

    void ConstruireAffichage(const std::vector<TypeDescriptifColonne>& ADescriptifs, int32_t ANombreColonnesCumulables,
                             const QString& ACaption, bool AAvecZeroCumul, int32_t ANombreCumuls,
                             int32_t ANombreCumulsMax, bool AAvecLibelleCourt) override
    {
        // The window may be gone while a caller still holds the reference, so each forwarding
        // method tests FFiche first; the readers then give an empty or zero answer.
        if (FFiche)
            FFiche->ConstruireAffichage(ADescriptifs, ANombreColonnesCumulables, ACaption, AAvecZeroCumul,
                                        ANombreCumuls, ANombreCumulsMax, AAvecLibelleCourt);
    }
    void AfficherBoutonLargeursParDefaut(std::function<void()> AClic) override
    {
        if (FFiche) FFiche->AfficherBoutonLargeursParDefaut(std::move(AClic));
    }
    void SetDecorateur(IDecorateurChoixColonne* ADecorateur) override
    {
        if (FFiche) FFiche->SetDecorateur(ADecorateur);
    }
    void LibererDecorateur() override
    {
        if (FFiche) FFiche->LibererDecorateur();
    }
    void Reinitialiser() override
    {
        if (FFiche) FFiche->Reinitialiser();
    }
    void SetCumulLibre(bool AValeur) override
    {
        if (FFiche) FFiche->SetCumulLibre(AValeur);
    }
    void SetAvecSurcolonnes(bool AValeur) override
    {
        if (FFiche) FFiche->SetAvecSurcolonnes(AValeur);
    }
    void SetSurcolonnes(const QMap<int32_t, TypeDescriptifColonne>& ASurcolonnes, bool AAvecSurcolonnes) override
    {
        if (FFiche) FFiche->SetSurcolonnes(ASurcolonnes, AAvecSurcolonnes);
    }
    int32_t GetColonnes(QList<QPair<QString, bool>>& AColonnes) override
    {
        if (FFiche) return FFiche->GetColonnes(AColonnes);
        // The output is emptied even without a window, so that a caller reusing its list does not
        // take old columns for current ones.
        AColonnes.clear();
        return 0;
    }
    void GetNomsAffiches(TypeListe<QString>& ANoms) override
    {
        if (FFiche) FFiche->GetNomsAffiches(ANoms);
        else ANoms.Clear();
    }
    void GetDescripteurs(std::vector<TypeDescriptifColonne>& ADescripteurs) override
    {
        if (FFiche) FFiche->GetDescripteurs(ADescripteurs);
        else ADescripteurs.clear();
    }
    int32_t GetNombreCumuls() override { return FFiche ? FFiche->GetNombreCumuls() : 0; }
    int32_t GetNombreCumulsMax() override { return FFiche ? FFiche->GetNombreCumulsMax() : 0; }
    bool GetOrdreFixe() override { return FFiche && FFiche->GetOrdreFixe(); }
    QString GetNomColonne(TypeListeSelection AZone, int32_t ARow) override
    {
        return FFiche ? FFiche->GetNomColonne(AZone, ARow) : QString();
    }
    QStringList GetColonnesCumulees() override { return FFiche ? FFiche->GetColonnesCumulees() : QStringList(); }
    const QHash<QString, TypeDescriptifColonne>& GetDescriptifs() override
    {
        return FFiche ? FFiche->GetDescriptifs() : FVide;
    }
    // A window gone with its owner was not confirmed.
    int32_t ShowModal() override { return FFiche ? FFiche->ShowModal() : mrCancel; }
    bool GetCumulLibre() override { return FFiche && FFiche->GetCumulLibre(); }

private:
    QPointer<TFicheCPChoixColonne> FFiche;
    // GetDescriptifs returns a reference, so an empty table that lasts as long as this object is
    // needed once the window is gone.
    const QHash<QString, TypeDescriptifColonne> FVide;
};

} // namespace

// ---------------------------------------------------------------- creation

TFicheCPChoixColonne::TFicheCPChoixColonne(QObject* AOwner)
    : TAvecInterfaces<TVWSkinForm, IFicheCPChoixColonne>(AOwner, 1)
{
    setObjectName(QStringLiteral("FicheCPChoixColonne"));
    SetBorderWidth(1);
    SetResizeable(true);
    SetMaximiser(false);
    SetKeyPreview(true);
    SetPosition(TPosition::poMainFormCenter);
    setWindowTitle(LoadResString(SPersonnalisationDesListes));
    resize(467 + 2, 424 + 2);

    QWidget* c = Contenu();
    // Stacks the cumulation box, the transfer control and the footer. The decorator's control and
    // the dynamic panel are inserted relative to these, so positions are looked up at the time and
    // not assumed.
    FDisposition = new QVBoxLayout(c);
    FDisposition->setContentsMargins(0, 0, 0, 0);
    FDisposition->setSpacing(0);

    FGB_DefinitionCumul = new TVWGroupBox(c);
    FGB_DefinitionCumul->setObjectName(QStringLiteral("GB_DefinitionCumul"));
    DefinirAlignement(FGB_DefinitionCumul, TAlign::alTop);
    FGB_DefinitionCumul->setFixedHeight(73);
    FPanelDefinitionCumuls = new TVWGridPanel(FGB_DefinitionCumul);
    FPanelDefinitionCumuls->setObjectName(QStringLiteral("PanelDefinitionCumuls"));
    DefinirAlignement(FPanelDefinitionCumuls, TAlign::alTop);
    FPanelDefinitionCumuls->ColumnCollection() = {{TSizeStyle::ssPercent, 50}, {TSizeStyle::ssPercent, 50}};
    FPanelDefinitionCumuls->RowCollection() = {{TSizeStyle::ssAuto, 0}, {TSizeStyle::ssAuto, 0}};

    FHTMLViewerDefinitionCumuls = new TVWHTMLViewer(FPanelDefinitionCumuls);
    FHTMLViewerDefinitionCumuls->setObjectName(QStringLiteral("HTMLViewerDefinitionCumuls"));
    FHTMLViewerDefinitionCumuls->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FHTMLViewerDefinitionCumuls->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FHTMLViewerDefinitionCumuls->setFrameShape(QFrame::NoFrame);
    FHTMLViewerDefinitionCumuls->SetEditable(false);
    FHTMLViewerDefinitionCumuls->SetSelectText(false);
    FHTMLViewerDefinitionCumuls->SetCursorEdit(Qt::PointingHandCursor);
    FHTMLViewerDefinitionCumuls->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    FHTMLViewerDefinitionCumuls->resize(400, 22);
    FPanelDefinitionCumuls->AddControl(FHTMLViewerDefinitionCumuls, 0, 0);
    FPanelDefinitionCumuls->SetSpan(FHTMLViewerDefinitionCumuls, 2, 1);

    FLabelNombreCumuls = new TVWLabel(FPanelDefinitionCumuls);
    FLabelNombreCumuls->setObjectName(QStringLiteral("LabelNombreCumuls"));
    FLabelNombreCumuls->SetLayout(TVerticalAlignment::taVerticalCenter);
    DefinirAlignement(FLabelNombreCumuls, TAlign::alLeft);
    FPanelDefinitionCumuls->AddControl(FLabelNombreCumuls, 0, 1);

    FCBNombresCumuls = new TVWComboBox(FPanelDefinitionCumuls);
    FCBNombresCumuls->setObjectName(QStringLiteral("CBNombresCumuls"));
    FCBNombresCumuls->SetStyle(TComboBoxStyle::csDropDownList);
    FCBNombresCumuls->setFixedWidth(60);
    DefinirAlignement(FCBNombresCumuls, TAlign::alLeft);
    DefinirMarges(FCBNombresCumuls, true, QMargins(3, 0, 0, 0));
    FPanelDefinitionCumuls->AddControl(FCBNombresCumuls, 1, 1);
    FDisposition->addWidget(FGB_DefinitionCumul);

    FPanelPiedDePage = new TVWSkinPanel(c);
    FPanelPiedDePage->setObjectName(QStringLiteral("PanelPiedDePage"));
    DefinirAlignement(FPanelPiedDePage, TAlign::alBottom);
    DefinirMarges(FPanelPiedDePage, true);
    FPanelPiedDePage->setFixedHeight(25);
    auto* pied = new QHBoxLayout(FPanelPiedDePage);
    pied->setContentsMargins(3, 0, 3, 0);
    pied->setSpacing(3);
    // The stretch comes first and pushes the buttons to the right edge; a hidden button takes no
    // room in the row.
    pied->addStretch(1);
    FBtnFicheAide = new TVWFlatBoutonImage(FPanelPiedDePage);
    FBtnFicheAide->setObjectName(QStringLiteral("BtnFicheAide"));
    FBtnFicheAide->setFixedSize(20, 19);
    FBtnFicheAide->setCursor(Qt::PointingHandCursor);
    FBtnLargeursParDefaut = new TVWButton(FPanelPiedDePage);
    FBtnLargeursParDefaut->setObjectName(QStringLiteral("BtnLargeursParDefaut"));
    FBtnLargeursParDefaut->setFixedWidth(195);
    FBtnAnnuler = new TVWButton(FPanelPiedDePage);
    FBtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
    FBtnAnnuler->setFixedWidth(75);
    FBtnFermer = new TVWButton(FPanelPiedDePage);
    FBtnFermer->setObjectName(QStringLiteral("BtnFermer"));
    FBtnFermer->setFixedWidth(71);
    // Right to left from the footer's edge: Valider, Annuler, the widths, the help.
    for (QWidget* w : {static_cast<QWidget*>(FBtnFicheAide), static_cast<QWidget*>(FBtnLargeursParDefaut),
                       static_cast<QWidget*>(FBtnAnnuler), static_cast<QWidget*>(FBtnFermer)})
        pied->addWidget(w, 0, Qt::AlignVCenter);
    // The transfer control's place, until it exists.
    FPlaceTransfert = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
    FDisposition->addSpacerItem(FPlaceTransfert);
    FDisposition->addWidget(FPanelPiedDePage);

    FBtnFermer->OnClick = Methode<&TFicheCPChoixColonne::BtnFermerClick>(this);
    FBtnAnnuler->OnClick = Methode<&TFicheCPChoixColonne::BtnAnnulerClick>(this);
    FBtnLargeursParDefaut->OnClick = Methode<&TFicheCPChoixColonne::LargeursParDefautClick>(this);
    OnPostResize = Methode<&TFicheCPChoixColonne::VWSkinFormPostResize>(this);

    FGB_DefinitionCumul->SetCaption(LoadResString(SDefinitionDesCumuls));
    FLabelNombreCumuls->SetCaption(LoadResString(SNombreDeRubriquesACumuler));
    FBtnFermer->SetCaption(LoadResString(SValiderChoixColonnes));
    FBtnAnnuler->SetCaption(LoadResString(SAnnulerChoixColonnes));
    FBtnLargeursParDefaut->SetCaption(LoadResString(SLargeurParDefautDesColonnes));
    // Stays hidden until AfficherBoutonLargeursParDefaut brings the action it is to run.
    FBtnLargeursParDefaut->setVisible(false);

    // Without an image cache (a form made outside the application) the explanation has no picture.
    RefPtr<IGestionCacheImages> images;
    const QString sigma =
        TSingletonDictionnaireExtensions::GetDictionnaireExtensions()->TryGet(images) && images
            ? images->GetBaliseImage(QStringLiteral("Sigma"), TRect{}, QString(), QString())
            : QString();
    // The explanation is converted from plain text to HTML before it joins the markup; the
    // picture's tag is markup already, or empty.
    FTexteDefinitionCumuls = Format(QStringLiteral("<div style=\"text-overflow:clip;\"> %s %s </div>"),
                                    {sigma, TexteVersHTML(LoadResString(SExplicationCumuls))});
    FHTMLViewerDefinitionCumuls->Document().SetDocMargin(0);
    FHTMLViewerDefinitionCumuls->SetHTML(FTexteDefinitionCumuls);
}

TFicheCPChoixColonne::~TFicheCPChoixColonne()
{
    // The lists' columns ask the form for their rows: they go while it is whole.
    delete FTransfert;
    // Both pointers name the same control, so both are cleared; the methods that test them then
    // answer as they do before the first building.
    FTransfert = nullptr;
    FEdtSelectionColonnes = nullptr;
}

void TFicheCPChoixColonne::AvantAffichage()
{
    inherited::AvantAffichage();
    // The height of the cumulation box follows from how its explanation wraps, so the box is
    // fitted once before the window appears and then again after each resize.
    VWSkinFormPostResize(this);
    // Valider, Annuler, the widths and the help, in that tab order; hidden ones are skipped.
    QWidget* precedent = nullptr;
    for (QWidget* w : {static_cast<QWidget*>(FBtnFermer), static_cast<QWidget*>(FBtnAnnuler),
                       static_cast<QWidget*>(FBtnLargeursParDefaut), static_cast<QWidget*>(FBtnFicheAide)}) {
        // isHidden and not isVisible: no child is visible before the window itself is, and only
        // those hidden on purpose are to be left out of the chain.
        if (w->isHidden()) continue;
        if (precedent) setTabOrder(precedent, w);
        precedent = w;
    }
}

void TFicheCPChoixColonne::reject()
{
    done(mrCancel);
}

void TFicheCPChoixColonne::BtnFermerClick(QObject*)
{
    done(mrOk);
}

void TFicheCPChoixColonne::BtnAnnulerClick(QObject*)
{
    done(mrCancel);
}

void TFicheCPChoixColonne::closeEvent(QCloseEvent* AEvent)
{
    inherited::closeEvent(AEvent);
    // A refused close leaves the window in use, so the columns go only when the close was
    // accepted.
    if (AEvent->isAccepted()) VWSkinFormClose();
}

// Can run twice for one closing, from closeEvent and then from ShowModal. Only the columns are
// dropped; the elements are left, because GetColonnes and GetDescripteurs look them up in the
// lists when called after the window has closed.
void TFicheCPChoixColonne::VWSkinFormClose()
{
    if (FEdtSelectionColonnes) FEdtSelectionColonnes->ViderColonnes();
}

int32_t TFicheCPChoixColonne::ShowModal()
{
    const int32_t r = exec();
    // A modal loop ended by done() closes no window: the columns go here as at a close.
    VWSkinFormClose();
    return r;
}

void TFicheCPChoixColonne::VWSkinFormPostResize(QObject*)
{
    // Without cumulation the box is hidden and there is nothing to fit.
    if (FGB_DefinitionCumul->isHidden()) return;
    // Applies pending layout changes first, so that the client area read below has its current
    // width.
    FDisposition->activate();
    // The grid panel sits at the top of the box's client area, as wide as it.
    const TRect client = FGB_DefinitionCumul->GetClientRectAtypique();
    // At least 1, so that the viewer is not asked to wrap its text in a zero or negative width.
    // The rest follows in order: the width gives the text's height, that gives the grid panel's,
    // and the panel gives the box's.
    const int32_t largeur = std::max(1, client.Width());
    FPanelDefinitionCumuls->setGeometry(client.Left, client.Top, largeur, FPanelDefinitionCumuls->height());
    TVWHTMLViewer* v = FHTMLViewerDefinitionCumuls;
    v->resize(largeur, std::max(1, v->CalculerTaille(largeur).Height()));
    AjusterGridPanel(FPanelDefinitionCumuls);
    // Laid out now at its final width, not at the next deferred resize.
    v->MettreEnPage(2);
    // The height was fixed by the constructor or by the previous pass. The limits are lifted so
    // that AjusterHauteur can change it, then it is fixed again so that the layout gives spare
    // room to the transfer control.
    FGB_DefinitionCumul->setMinimumHeight(0);
    FGB_DefinitionCumul->setMaximumHeight(QWIDGETSIZE_MAX);
    FGB_DefinitionCumul->AjusterHauteur(FPanelDefinitionCumuls->height());
    FGB_DefinitionCumul->setFixedHeight(FGB_DefinitionCumul->height());
}

void TFicheCPChoixColonne::AfficherBoutonLargeursParDefaut(std::function<void()> AClic)
{
    FClicLargeursParDefaut = std::move(AClic);
    FBtnLargeursParDefaut->setVisible(true);
}

void TFicheCPChoixColonne::LargeursParDefautClick(QObject*)
{
    // The button can have been shown with an empty function, and calling an empty std::function
    // throws.
    if (FClicLargeursParDefaut) FClicLargeursParDefaut();
}

// ---------------------------------------------------------------- building

void TFicheCPChoixColonne::ConstruireAffichage(const std::vector<TypeDescriptifColonne>& ADescriptifs,
                                               int32_t ANombreColonnesCumulables, const QString& ACaption,
                                               bool AAvecZeroCumul, int32_t ANombreCumuls, int32_t ANombreCumulsMax,
                                               bool AAvecLibelleCourt)
{
    FAvecZeroCumul = AAvecZeroCumul;
    FNombreCumuls = ANombreCumuls;
    FNombreCumulsMax = ANombreCumulsMax;
    // A maximum of 0 turns cumulation off: the box is hidden and the count forced to 0. Otherwise
    // a count of 0 becomes 1, unless the caller allows zero levels. The combo is filled after
    // that, since its selected row depends on the final count.
    if (FNombreCumulsMax == 0) {
        FGB_DefinitionCumul->setVisible(false);
        FNombreCumuls = 0;
    } else {
        if (FNombreCumuls == 0 && !FAvecZeroCumul) FNombreCumuls = 1;
        RemplirNombresCumuls(ANombreColonnesCumulables);
    }
    ChargerDescripteurs(ADescriptifs);
    FAvecLibelleCourt = AAvecLibelleCourt;
    // The display order first, so that equal titles keep it.
    FToutesColonnes = FOrdreAffichage;
    // A column's rank in this list, plus one, is the element number the transfer control works
    // with. Titles Client, Date and Montant get 1, 2 and 3 whatever their display order, which is
    // kept apart in FOrdreAffichage.
    std::stable_sort(FToutesColonnes.begin(), FToutesColonnes.end(), [this](const QString& A, const QString& B) {
        int32_t r = 0;
        ComparerChainesSansCasse(FDescriptifs.value(A).LibelleLong, FDescriptifs.value(B).LibelleLong, r);
        return r < 0;
    });
    ConstruireListes();
    Notifier();
    // Done once the lists exist, because PeutCumuler refuses any count before that. The count
    // passed may already be lower than the one asked, as RecalculerCumuls has run while the lists
    // were filled.
    SetNombreCumuls(FNombreCumuls);
    setWindowTitle(ACaption);
    SetAideTitre(FOrdreFixe ? AidePersoSaufOrdre : AidePersonnaliserListe, FBtnFicheAide);
}

// Offers the counts from 0 or 1 up to the smallest of N, FNombreCumulsMax and NombreCumulsLimite;
// an N below 1 is replaced by the limit. With N at 5, a maximum of 3 and zero not allowed, the
// list stops at 3, or earlier if the limit is lower.
void TFicheCPChoixColonne::RemplirNombresCumuls(int32_t N)
{
    if (N < 1 || N > NombreCumulsLimite) N = NombreCumulsLimite;
    // Blocked while the list is filled, so that this is not taken for a choice by the user; on a
    // second building the handler is already attached.
    const QSignalBlocker silence(FCBNombresCumuls);
    FCBNombresCumuls->clear();
    for (int32_t i = FAvecZeroCumul ? 0 : 1; i <= N; ++i)
        if (i <= NombreCumulsLimite && i <= FNombreCumulsMax) FCBNombresCumuls->addItem(QString::number(i));
    FCBNombresCumuls->setCurrentIndex(RangComboNombreCumuls());
    FCBNombresCumuls->OnChange = Methode<&TFicheCPChoixColonne::CBNombresCumulsChange>(this);
}

// The combo's row for the current count. Two levels are row 2 when the list starts at 0, and row 1
// when it starts at 1.
int32_t TFicheCPChoixColonne::RangComboNombreCumuls() const
{
    if (FNombreCumuls <= 0) return FNombreCumuls;
    return FAvecZeroCumul ? FNombreCumuls : FNombreCumuls - 1;
}

// Plain columns go straight into FDescriptifs. Members of a super-column are gathered in
// FSurcolonnes, and their super-column enters FDescriptifs only after the loop, once it is
// complete. Names and descriptors are added to what is already there, so Reinitialiser has to come
// before a second load.
void TFicheCPChoixColonne::ChargerDescripteurs(const std::vector<TypeDescriptifColonne>& ADescriptifs)
{
    int32_t fixes = 0;
    QList<int32_t> surcolonnes;
    QHash<int32_t, QString> nomsDansOrdre;   // the name each super-column entered the display order with
    for (const TypeDescriptifColonne& d : ADescriptifs) {
        // The name is the key to everything that follows, so a column without one is left out.
        if (d.Nom.isEmpty()) continue;
        // A super-column takes the place of its first member met: with A and C in super-column 1
        // and B in none, the order A, B, C becomes the super-column, then B.
        if (FAvecSurcolonnes && d.IndexSurcolonne > 0) {
            const int32_t n = d.IndexSurcolonne;
            auto it = FSurcolonnes.find(n);
            if (it == FSurcolonnes.end()) {
                TypeDescriptifColonne s = TypeDescriptifColonne::CreateSurcol(d.LibelleCourt, d);
                // Marks a super-column made here from its members. Only such a one takes further
                // members below; one given through SetSurcolonnes is used as it came and is just
                // entered in the display order once.
                s.EstAutogen = true;
                FOrdreAffichage.append(s.Nom);
                nomsDansOrdre.insert(n, s.Nom);
                it = FSurcolonnes.insert(n, s);
            } else if (it->EstAutogen) {
                it->AjouterSouscolonne(d);
            } else if (!FOrdreAffichage.contains(it->Nom)) {
                FOrdreAffichage.append(it->Nom);
                nomsDansOrdre.insert(n, it->Nom);
            }
            if (!surcolonnes.contains(n)) surcolonnes.append(n);
            continue;
        }
        FOrdreAffichage.append(d.Nom);
        FDescriptifs.insert(d.Nom, d);
        if (d.Fixe) ++fixes;
    }
    std::sort(surcolonnes.begin(), surcolonnes.end());
    for (const int32_t n : surcolonnes) {
        const auto it = FSurcolonnes.constFind(n);
        if (it == FSurcolonnes.constEnd()) continue;
        // Members met after the first renamed it: the display order follows, since every reader
        // looks descriptors up by the names of the display order.
        const QString ancien = nomsDansOrdre.value(n, it->Nom);
        if (ancien != it->Nom) {
            const int32_t p = int32_t(FOrdreAffichage.indexOf(ancien));
            if (p >= 0) FOrdreAffichage[p] = it->Nom;
        }
        FDescriptifs.insert(it->Nom, *it);
        if (it->Fixe) ++fixes;
    }
    // The order counts as fixed when there are as many fixed columns as columns, which also holds
    // for an empty table (0 and 0). SurTri then ignores moves, and another help page is chosen.
    FOrdreFixe = fixes == FDescriptifs.size();
}

// Creates the transfer control at the first call only, then sets its columns, callbacks and
// elements at each call. FToutesColonnes must be sorted beforehand, since the element numbers are
// ranks in it.
void TFicheCPChoixColonne::ConstruireListes()
{
    if (!FTransfert) {
        FTransfert = new TVWSkinTransfert(Contenu());
        FTransfert->setObjectName(QStringLiteral("EdtSelectionColonnes"));
        FEdtSelectionColonnes = FTransfert;
        FTransfert->ToutSelectionnerSurToutTransferer = true;
        // In its place between the cumulation box and the footer, whatever was stacked since.
        const int32_t place = FDisposition->indexOf(FPlaceTransfert);
        // takeAt hands over the spacer without destroying it, so it is deleted here; the control
        // goes in at the index the spacer had.
        delete FDisposition->takeAt(place);
        FPlaceTransfert = nullptr;
        FDisposition->insertWidget(place, FTransfert, 1);
        DefinirAlignement(FTransfert, TAlign::alClient);
        DefinirMarges(FTransfert, true);
        FDisposition->setContentsMargins(0, 0, 0, 0);
        FTransfert->setContentsMargins(3, 3, 3, 3);
    }
    ITransfertOrigineDestination* t = FEdtSelectionColonnes;
    t->Vider();
    // built again after Reinitialiser: the columns of the first build go
    t->ViderColonnes();
    IFicheCPChoixColonne* moi = this;
    const auto colonnes = [&](TypeListeSelection AZone, const QString& ATitre) {
        const bool destination = AZone == TypeListeSelection::Destination;
        // With short titles, two columns of 50 and 130 take the same 180 as the single one.
        if (FAvecLibelleCourt) {
            t->AjouterColonne(destination, new TInfoColonneChoixColonne(moi, AZone, QStringLiteral("1"), ATitre, 50));
            t->AjouterColonne(destination, new TInfoColonneChoixColonne(moi, AZone, QStringLiteral("2"), ATitre, 130));
        } else {
            t->AjouterColonne(destination, new TInfoColonneChoixColonne(moi, AZone, QStringLiteral("2"), ATitre, 180));
        }
    };
    colonnes(TypeListeSelection::Destination, LoadResString(SColonnesAffichees));
    colonnes(TypeListeSelection::Origine, LoadResString(SColonnesCachees));
    t->GrouperColonnes();
    FTransfert->setTabOrder(FCBNombresCumuls, FTransfert);
    t->SetLibellesBoutonsTous(LoadResString(SToutesColonnesChoix), LoadResString(SAucuneColonneChoix));

    // The levels are computed before the decorator is told, because it receives the count, and
    // RecalculerCumuls may have lowered that.
    t->SetOnListeChange([this](QObject*) {
        RecalculerCumuls();
        Notifier();
    });
    t->SetSurRequetePassage([this](QObject*, uint32_t AElement, TypeRequete AType) { return PeutPasser(AElement, AType); });
    t->SetSurRequeteTransfert([](QObject*, uint32_t, uint32_t) { return true; });
    t->SetOnAcceptMove([this](QObject*, int32_t AOld, int32_t ANew) { return PeutDeplacer(AOld, ANew); });
    t->SetSurInfoDragDestination([this](QObject*, int32_t, int32_t ARow) { return TexteLigneDestination(ARow); });
    t->SetSurInfoDragOrigine([this](QObject*, int32_t, int32_t ARow) { return TexteLigneOrigine(ARow); });
    t->SetSurPassageVersOrigine([this](QObject*, const QList<uint32_t>& AElements) { MettreAJourVisibilite(AElements); });
    t->SetSurPassageVersDestination([this](QObject*, const QList<uint32_t>& AElements) {
        MettreAJourVisibilite(AElements);
        // A column shown again comes back at its place in the display order.
        FEdtSelectionColonnes->TrierDestination([this](const uint32_t& A, const uint32_t& B) {
            // Hidden columns keep their place in FOrdreAffichage: with the order A, B, C, hiding B
            // and showing it again gives A, B, C and not A, C, B.
            const qsizetype a = FOrdreAffichage.indexOf(NomElement(A)), b = FOrdreAffichage.indexOf(NomElement(B));
            return a < b ? -1 : (a > b ? 1 : 0);
        });
    });
    t->SetSurAutoriserBoutonHaut([this](QObject*) { return PeutMonter(); });
    t->SetSurAutoriserBoutonBas([this](QObject*) { return PeutDescendre(); });
    t->SetOnMoveItem([this](QObject*, uint32_t AInf, uint32_t ASup) { SurTri(AInf, ASup); });

    FTransfert->ViderHints();
    // Elements are added in display order, so both lists open in that order; a name without a
    // number or descriptor is skipped.
    for (const QString& nom : std::as_const(FOrdreAffichage)) {
        const int32_t e = Element(nom);
        const TypeDescriptifColonne* d = Descriptif(nom);
        if (e <= 0 || !d) continue;
        // A column pinned on the right goes to the shown list even when its descriptor says it is
        // not visible.
        t->Ajouter(uint32_t(e), d->Visible || d->FixedRight, false);
        FTransfert->AjouterHint(uint32_t(e), d->Hint.isEmpty() ? d->LibelleLong : d->Hint);
    }
    RecalculerCumuls();
    t->Actualiser();
}

// Clears what ChargerDescripteurs adds to, ready for another ConstruireAffichage. The transfer
// control stays and is filled again there; the super-columns stay too, until SetSurcolonnes
// replaces them.
void TFicheCPChoixColonne::Reinitialiser()
{
    FDescriptifs.clear();
    FOrdreAffichage.clear();
    if (FEdtSelectionColonnes)
        FEdtSelectionColonnes->SetOnMoveItem([this](QObject*, uint32_t AInf, uint32_t ASup) { SurTri(AInf, ASup); });
    FOrdreFixe = false;
}

void TFicheCPChoixColonne::SetSurcolonnes(const QMap<int32_t, TypeDescriptifColonne>& ASurcolonnes, bool AAvecSurcolonnes)
{
    // Both are read while the descriptors are loaded, so this call has to come before
    // ConstruireAffichage to have an effect.
    FSurcolonnes = ASurcolonnes;
    FAvecSurcolonnes = AAvecSurcolonnes;
}

// ---------------------------------------------------------------- the decorator

void TFicheCPChoixColonne::SetDecorateur(IDecorateurChoixColonne* ADecorateur)
{
    // A null decorator changes nothing here; removing the current one is the work of
    // LibererDecorateur.
    if (!ADecorateur) return;
    FDecorateur = ADecorateur;
    QWidget* controle = ADecorateur->GetControle();
    FControleDecorateur = controle;
    if (controle) {
        // The control's own alignment picks its place: just above the footer for bottom, just
        // under the cumulation box for top. With another alignment it becomes a child of the
        // window but joins no layout.
        const TAlign align = AlignementDe(controle).Align;
        controle->setParent(Contenu());
        if (align == TAlign::alBottom)
            FDisposition->insertWidget(FDisposition->indexOf(FPanelPiedDePage), controle);
        else if (align == TAlign::alTop)
            FDisposition->insertWidget(FDisposition->indexOf(FGB_DefinitionCumul) + 1, controle);
        // In Qt a widget becomes hidden when its parent changes, so it has to be shown again.
        controle->show();
    }
    // Only a decorator that asks for the shown columns is told of changes; for others Notifier has
    // nothing to call.
    if (ADecorateur->AvecColonnesAffichees()) FNotification = [this] { NotifierDecorateur(); };
}

void TFicheCPChoixColonne::LibererDecorateur()
{
    // The control is detached and not deleted: once it has no parent, the destruction of this
    // window does not take it along.
    if (FControleDecorateur) {
        FDisposition->removeWidget(FControleDecorateur);
        FControleDecorateur->hide();
        FControleDecorateur->setParent(nullptr);
    }
    FControleDecorateur = nullptr;
    FNotification = nullptr;
    FDecorateur = nullptr;
}

void TFicheCPChoixColonne::Notifier()
{
    if (FNotification) FNotification();
}

void TFicheCPChoixColonne::NotifierDecorateur()
{
    if (FDecorateur) FDecorateur->ColonnesAfficheesModifiees(NomsAffiches(), FNombreCumuls);
}

// ---------------------------------------------------------------- group levels

bool TFicheCPChoixColonne::SetNombreCumuls(int32_t N)
{
    // A refusal changes nothing, so the caller has to put the combo back on the real count, as
    // CBNombresCumulsChange does.
    if (!PeutCumuler(N)) return false;
    FNombreCumuls = N;
    RecalculerCumuls();
    if (FEdtSelectionColonnes) FEdtSelectionColonnes->Actualiser();
    return true;
}

// In free mode, N cumulable columns anywhere among the shown ones are enough; otherwise the first
// N shown must all be cumulable. If the first and third shown columns are cumulable and the second
// is not, 2 levels are accepted in free mode and refused otherwise.
bool TFicheCPChoixColonne::PeutCumuler(int32_t N) const
{
    if (!FEdtSelectionColonnes) return false;
    const TypeListe<uint32_t> affichees = FEdtSelectionColonnes->GetDestination();
    if (affichees.Count() < N) return false;
    if (FCumulLibre) {
        int32_t cumulables = 0;
        for (int32_t i = 0; i < affichees.Count(); ++i) {
            const TypeDescriptifColonne* d = Descriptif(NomElement(affichees[i]));
            if (d && d->Cumulable) ++cumulables;
            if (cumulables >= N) return true;
        }
        return false;
    }
    for (int32_t i = 0; i < N; ++i) {
        const TypeDescriptifColonne* d = Descriptif(NomElement(affichees[i]));
        if (!d || !d->Cumulable) return false;
    }
    return true;
}

// Rebuilds the cumulated columns from the visible ones in display order. Outside free mode it
// takes the leading ones and stops at the first that is not cumulable, lowering the count to what
// was found. With 3 levels asked and the order A cumulable, B hidden, C cumulable, D not, the
// result is A and C, the count becomes 2 and the combo follows.
void TFicheCPChoixColonne::RecalculerCumuls()
{
    FColonnesCumulees.clear();
    for (const QString& nom : std::as_const(FOrdreAffichage)) {
        if (FColonnesCumulees.size() >= FNombreCumuls) break;
        const TypeDescriptifColonne* d = Descriptif(nom);
        if (!d || !d->Visible) continue;
        // In free mode a column that cannot be cumulated does not end the search. This first pass
        // takes only the columns already marked as cumulated.
        if (FCumulLibre) {
            if (d->Cumulee) FColonnesCumulees.append(nom);
        } else if (!d->Cumulable) {
            FNombreCumuls = int32_t(FColonnesCumulees.size());
            const QSignalBlocker silence(FCBNombresCumuls);
            FCBNombresCumuls->setCurrentIndex(RangComboNombreCumuls());
            break;
        } else {
            FColonnesCumulees.append(nom);
        }
    }
    // Completes the levels still missing with other visible cumulable columns. With 2 levels over
    // A, B, C, all cumulable and only C marked, the first pass gives C and this one adds A.
    if (FCumulLibre)
        for (const QString& nom : std::as_const(FOrdreAffichage)) {
            if (FColonnesCumulees.size() >= FNombreCumuls) break;
            const TypeDescriptifColonne* d = Descriptif(nom);
            if (d && d->Visible && d->Cumulable && !FColonnesCumulees.contains(nom)) FColonnesCumulees.append(nom);
        }
}

void TFicheCPChoixColonne::CBNombresCumulsChange(QObject*)
{
    // From row to count, the inverse of RangComboNombreCumuls: row 1 means 1 level when the list
    // starts at 0, and 2 when it starts at 1.
    const int32_t N = FCBNombresCumuls->currentIndex() + (FAvecZeroCumul ? 0 : 1);
    if (SetNombreCumuls(N)) {
        Notifier();
        return;
    }
    {
        // The row goes back before the message opens, with signals blocked, so the combo shows the
        // count really in force and this handler is not entered again.
        const QSignalBlocker silence(FCBNombresCumuls);
        FCBNombresCumuls->setCurrentIndex(RangComboNombreCumuls());
    }
    MessageInformation(LoadResString(SSeulesColonnesSigma), LoadResString(SModificationCumulsImpossible));
}

// ---------------------------------------------------------------- moves and passages

bool TFicheCPChoixColonne::PeutDeplacer(int32_t AOldPos, int32_t ANewPos) const
{
    // In free mode the levels do not depend on the columns leading the list, so nothing is checked
    // here.
    if (FCumulLibre) return true;
    if (!FEdtSelectionColonnes || !FTransfert) return false;
    const TypeListe<uint32_t> affichees = FEdtSelectionColonnes->GetDestination();
    const TypeEnsemble<uint32_t> lignes = FTransfert->GetLignesSelectionneesDestination();
    const int32_t nombre = affichees.Count();
    const int32_t decalage = ANewPos - AOldPos;
    // The whole selection shifts by the same offset, so each row is checked with its own target.
    // Rows count from 1 and targets from 0: row 2 moved down by one gives 2 + 1 - 1 = 2, the third
    // shown column. An empty selection refuses nothing.
    for (int32_t i = 0; i < lignes.Count(); ++i) {
        const int32_t r = int32_t(lignes[i]);
        if (r < 1 || r > nombre) return false;
        const TypeDescriptifColonne* c = Descriptif(NomElement(affichees[r - 1]));
        if (!c || Immobile(*c)) return false;
        const int32_t t = r + decalage - 1;
        if (t < 0 || t >= nombre) return false;
        // With no offset, only the selected columns themselves are tested: can they be moved at
        // all?
        if (ANewPos == AOldPos) continue;
        const TypeDescriptifColonne* cible = Descriptif(NomElement(affichees[t]));
        if (!cible || Immobile(*cible)) return false;
        // When at least one level is required, a column that is not cumulable may not take the
        // place of a cumulated one, since RecalculerCumuls would stop at it and lower the count.
        if (!FAvecZeroCumul && !c->Cumulable && FColonnesCumulees.contains(cible->Nom)) return false;
        // A cumulated column that leaves the leading group lets the next shown column into it, so
        // that one must be cumulable. With 2 levels over A, B, C, moving A to the end makes B and
        // C the levels, and C is the column at index 2.
        if (FNombreCumuls > 0 && ANewPos > FNombreCumuls && FColonnesCumulees.contains(c->Nom)
            && FNombreCumuls < nombre) {
            const TypeDescriptifColonne* suivante = Descriptif(NomElement(affichees[FNombreCumuls]));
            if (!suivante || !suivante->Cumulable) return false;
        }
    }
    return true;
}

// The first selected row is enough to express the offset, because PeutDeplacer goes through the
// whole selection itself. Without a selection there is nothing to shift.
bool TFicheCPChoixColonne::PeutDecaler(int32_t ADecalage) const
{
    const TypeEnsemble<uint32_t> lignes = FTransfert ? FTransfert->GetLignesSelectionneesDestination() : TypeEnsemble<uint32_t>();
    if (lignes.Count() == 0) return false;
    const int32_t r = int32_t(lignes[0]);
    return PeutDeplacer(r, r + ADecalage);
}

// Applies a move both to the control's shown list and to FOrdreAffichage, which have to stay in
// step. Nothing happens when the order is fixed or when either element is not in the shown list.
void TFicheCPChoixColonne::SurTri(uint32_t NouvelElementInf, uint32_t NouvelElementSup)
{
    if (FOrdreFixe || !FEdtSelectionColonnes) return;
    const TypeListe<uint32_t> affichees = FEdtSelectionColonnes->GetDestination();
    const int32_t a = affichees.IndexOf(NouvelElementInf), b = affichees.IndexOf(NouvelElementSup);
    if (a < 0 || b < 0) return;
    const QString nomA = NomElement(NouvelElementInf), nomB = NomElement(NouvelElementSup);
    const TypeDescriptifColonne* da = Descriptif(nomA);
    const TypeDescriptifColonne* db = Descriptif(nomB);
    // The control has emptied its selection before asking: the fixed columns are checked here too.
    if (!da || !db || Immobile(*da) || Immobile(*db)) return;
    if (!PeutDeplacer(a, b)) return;
    FEdtSelectionColonnes->DeplacerDestination(a, b);
    // The places are looked up again in the full order, where hidden columns sit between the shown
    // ones. With A, a hidden B and C, moving C onto A goes from 1 to 0 in the list but from 2 to 0
    // here.
    FOrdreAffichage.move(FOrdreAffichage.indexOf(nomA), FOrdreAffichage.indexOf(nomB));
    Notifier();
    if (da->Cumulable) RecalculerCumuls();
}

// Tells whether a column may change lists. One that must stay visible or is pinned on the right
// may not; for one that is not cumulated, that is the whole answer. A cumulated column may go only
// if another cumulable column can take over its level.
bool TFicheCPChoixColonne::PeutPasser(uint32_t AElement, TypeRequete ATypeRequete) const
{
    const QString nom = NomElement(AElement);
    const TypeDescriptifColonne* d = Descriptif(nom);
    if (!d) return false;
    bool resultat = true;
    if (d->ToujoursVisible || d->FixedRight) resultat = false;
    if (FNombreCumuls <= 0 || !FColonnesCumulees.contains(nom)) return resultat;

    // The names selected in the shown list: they may leave together with this column, so none of
    // them counts as a replacement.
    const QStringList S = [this] {
        QStringList noms;
        const TypeEnsemble<uint32_t> lignes = FTransfert->GetLignesSelectionneesDestination();
        for (int32_t i = 0; i < lignes.Count(); ++i) noms.append(NomElement(FTransfert->ElementDeLigne(TypeListeSelection::Destination, int32_t(lignes[i]))));
        return noms;
    }();
    // Removing a level must leave a cumulable column to take its place.
    const int32_t dernier = int32_t(FOrdreAffichage.size()) - 1;
    int32_t p = int32_t(FOrdreAffichage.indexOf(nom));
    // k counts the levels to fill, this column's and those of the cumulated columns met after it;
    // j counts the cumulable columns met that are not selected. With A, B, C cumulable and levels
    // A and B, removing A alone gives k = 2 and j = 2 at C, so C can step in and the answer is
    // yes.
    int32_t k = 1, j = 0;
    const TypeDescriptifColonne* c = nullptr;
    for (;;) {
        if (c && c->Visible && !FColonnesCumulees.contains(c->Nom) && !S.contains(c->Nom) && k <= j) break;
        if (p + 1 > dernier) break;
        ++p;
        c = Descriptif(FOrdreAffichage[p]);
        if (!c) return false;
        if (c->Visible && FColonnesCumulees.contains(c->Nom)) ++k;
        if (c->Visible && c->Cumulable && !S.contains(c->Nom)) ++j;
        // A visible column that cannot be cumulated ends the search, as the levels cannot reach
        // past it; the test after the loop then refuses.
        if (c->Visible && !c->Cumulable) break;
    }
    if (!c || !c->Cumulable) return false;
    // Stopping before the last column means a replacement was found. At the last one the loop may
    // simply have run out, so that column is checked again on its own.
    if (p < dernier) return resultat;
    if (!c->Visible || FColonnesCumulees.contains(c->Nom)) return false;
    if ((ATypeRequete == TypeRequete::SelecVersOrig || ATypeRequete == TypeRequete::SelecVersDest) && S.contains(c->Nom))
        return false;
    return resultat;
}

// Copies membership of the shown list into the descriptors, where RecalculerCumuls and PeutPasser
// read it. Elements without a descriptor are skipped.
void TFicheCPChoixColonne::MettreAJourVisibilite(const QList<uint32_t>& AElements)
{
    const TypeListe<uint32_t> affichees = FEdtSelectionColonnes->GetDestination();
    for (const uint32_t e : AElements) {
        const auto it = FDescriptifs.find(NomElement(e));
        if (it != FDescriptifs.end()) it->Visible = affichees.Contains(e);
    }
}

// ---------------------------------------------------------------- reading

QString TFicheCPChoixColonne::NomElement(uint32_t AElement) const
{
    // Element numbers start at 1; 0 or a number past the end gives an empty name.
    return AElement >= 1 && AElement <= uint32_t(FToutesColonnes.size()) ? FToutesColonnes[AElement - 1] : QString();
}

// The inverse of NomElement. An unknown name gives -1 + 1 = 0, which is the number of no element.
int32_t TFicheCPChoixColonne::Element(const QString& ANom) const
{
    return int32_t(FToutesColonnes.indexOf(ANom)) + 1;
}

// The pointer leads into the table itself and is null for an unknown name. Use it at once: adding
// or removing a descriptor can invalidate it.
const TypeDescriptifColonne* TFicheCPChoixColonne::Descriptif(const QString& ANom) const
{
    const auto it = FDescriptifs.constFind(ANom);
    return it == FDescriptifs.constEnd() ? nullptr : &it.value();
}

QString TFicheCPChoixColonne::GetNomColonne(TypeListeSelection AZone, int32_t ARow)
{
    return FTransfert ? NomElement(FTransfert->ElementDeLigne(AZone, ARow)) : QString();
}

QStringList TFicheCPChoixColonne::NomsAffiches() const
{
    QStringList noms;
    if (!FEdtSelectionColonnes) return noms;
    const TypeListe<uint32_t> affichees = FEdtSelectionColonnes->GetDestination();
    for (int32_t i = 0; i < affichees.Count(); ++i) noms.append(NomElement(affichees[i]));
    return noms;
}

void TFicheCPChoixColonne::GetNomsAffiches(TypeListe<QString>& ANoms)
{
    ANoms.Clear();
    for (const QString& nom : NomsAffiches()) ANoms.Append(nom);
}

// Lists the columns in display order, each with whether it is shown, but returns the number of
// shown ones only. A name found in neither list is left out, such as one the dynamic variant has
// removed.
int32_t TFicheCPChoixColonne::GetColonnes(QList<QPair<QString, bool>>& AColonnes)
{
    AColonnes.clear();
    if (!FEdtSelectionColonnes) return 0;
    const TypeListe<uint32_t> affichees = FEdtSelectionColonnes->GetDestination();
    const TypeEnsemble<uint32_t> cachees = FEdtSelectionColonnes->GetOrigine();
    int32_t nombre = 0;
    for (const QString& nom : std::as_const(FOrdreAffichage)) {
        const uint32_t e = uint32_t(Element(nom));
        if (affichees.Contains(e)) {
            AColonnes.append({nom, true});
            ++nombre;
        } else if (cachees.Contains(e)) {
            AColonnes.append({nom, false});
        }
    }
    return nombre;
}

// Gives copies in display order with rank, visibility and cumulation brought up to date; the
// form's own descriptors are not changed. Super-columns are replaced by their members, and a name
// met twice is kept once.
void TFicheCPChoixColonne::GetDescripteurs(std::vector<TypeDescriptifColonne>& ADescripteurs)
{
    ADescripteurs.clear();
    QSet<QString> presents;
    const auto entrer = [&](const TypeDescriptifColonne& AD) {
        if (presents.contains(AD.Nom)) return false;
        presents.insert(AD.Nom);
        ADescripteurs.push_back(AD);
        return true;
    };
    const TypeListe<uint32_t> affichees =
        FEdtSelectionColonnes ? FEdtSelectionColonnes->GetDestination() : TypeListe<uint32_t>();
    // The additional places taken by the super-columns expanded so far. A first super-column of
    // three members gets ranks 1, 2 and 3 and sets this to 2; the next column, at p = 1, then gets
    // 1 + 2 + 1 = 4.
    int32_t extra = 0;
    for (int32_t p = 0; p < FOrdreAffichage.size(); ++p) {
        const QString& nom = FOrdreAffichage[p];
        const TypeDescriptifColonne* d = Descriptif(nom);
        if (!d) continue;
        const bool affichee = affichees.Contains(uint32_t(Element(nom)));
        if (FAvecSurcolonnes && d->IndexSurcolonne > 0 && !d->Souscolonnes.empty()) {
            // Starts true when the super-column is not cumulated, so no member is marked.
            // Otherwise the first cumulable member entered takes the mark and sets it to true.
            bool fait = !FColonnesCumulees.contains(nom);
            int32_t i = 0;
            for (const TypeDescriptifColonne& m : d->Souscolonnes) {
                TypeDescriptifColonne copie = m;
                copie.Rang = p + extra + i + 1;
                copie.Visible = affichee;
                copie.Cumulee = m.Cumulable && !fait;
                // A member already present does not advance i, so the ranks have no gap.
                if (entrer(copie)) {
                    ++i;
                    if (copie.Cumulee) fait = true;
                }
            }
            if (i > 1) extra += i - 1;
        } else {
            TypeDescriptifColonne copie = *d;
            copie.Rang = p + extra + 1;
            copie.Visible = affichee;
            copie.Cumulee = FColonnesCumulees.contains(nom);
            entrer(copie);
        }
    }
}

QString TFicheCPChoixColonne::TexteColonne(const TypeDescriptifColonne& AD) const
{
    // The long title, or the short one, or the hint: the first that is not empty.
    QString titre = !AD.LibelleLong.isEmpty() ? AD.LibelleLong : (!AD.LibelleCourt.isEmpty() ? AD.LibelleCourt : AD.Hint);
    // Titles are text: a "<" or "&" in one must not become markup.
    titre = TexteVersHTML(titre);
    // A font symbol takes precedence over a picture. Either is put in front after the title was
    // converted, or its own markup would be shown as text.
    if (AD.InfoOrnaFont.Initialized())
        titre = InfoCharVersBalise(AD.InfoOrnaFont, QString(), 0, QString(), QString()) + QLatin1Char(' ') + titre;
    else if (AD.Image)
        titre = GraphicVersBaliseImg(AD.Image, 0, TRect{}, QString(), QString()) + QLatin1Char(' ') + titre;
    return MarquerChaineHTML(titre, 0);
}

QString TFicheCPChoixColonne::TexteLigne(TypeListeSelection AZone, int32_t ARow) const
{
    if (!FTransfert) return {};
    // Rows count from 0 in this call and from 1 in the transfer control.
    const TypeDescriptifColonne* d = Descriptif(NomElement(FTransfert->ElementDeLigne(AZone, ARow + 1)));
    return d ? TexteColonne(*d) : QString();
}

// ---------------------------------------------------------------- the dynamic variant

TFicheCPChoixColonneDynamique::TFicheCPChoixColonneDynamique(
    QObject* AOwner, const QList<RefPtr<IUtilitaireAffichageColonneDynamique>>& AUtilitaires)
    : inherited(AOwner), FUtilitaires(AUtilitaires)
{
    // The sources are initialised before ConstruireLignesDynamiques reads their titles and counts.
    for (const RefPtr<IUtilitaireAffichageColonneDynamique>& u : std::as_const(FUtilitaires))
        if (u) u->Initialiser();
    FPanelDynamique = new TVWSkinPanel(Contenu());
    FPanelDynamique->setObjectName(QStringLiteral("PanelDynamique"));
    DefinirAlignement(FPanelDynamique, TAlign::alTop);
    DefinirMarges(FPanelDynamique, true);
    FPanelDynamique->setFixedHeight(ConstruireLignesDynamiques());
    // Placed above the cumulation box. This shifts the items below, which is why the transfer
    // control later looks up the index of its placeholder.
    Disposition()->insertWidget(0, FPanelDynamique);
    // Annuler still closes the window with 2; the sources go back first.
    BtnAnnuler()->OnClick = Methode<&TFicheCPChoixColonneDynamique::BtnAnnulerDynamiqueClick>(this);
}

void TFicheCPChoixColonneDynamique::BtnAnnulerDynamiqueClick(QObject*)
{
    for (const RefPtr<IUtilitaireAffichageColonneDynamique>& u : std::as_const(FUtilitaires))
        if (u) u->Annuler();
    done(mrCancel);
}

// Builds one row, a title and a count, for each source that has a title, and returns the height
// they need together. Skipped sources leave no row but still use up an index, so a row's position
// does not identify its source.
int32_t TFicheCPChoixColonneDynamique::ConstruireLignesDynamiques()
{
    auto* colonne = new QVBoxLayout(FPanelDynamique);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    int32_t hauteur = 0;
    for (int32_t i = 0; i < FUtilitaires.size(); ++i) {
        IUtilitaireAffichageColonneDynamique* u = FUtilitaires[i].Get();
        if (!u || u->GetLibelle().isEmpty()) continue;
        auto* ligne = new TVWSkinPanel(FPanelDynamique);
        DefinirAlignement(ligne, TAlign::alTop);
        DefinirMarges(ligne, true, QMargins(3, 5, 3, 3));
        auto* rang = new QHBoxLayout(ligne);
        rang->setContentsMargins(0, 0, 0, 0);
        rang->setSpacing(0);
        auto* libelle = new TVWLabel(ligne);
        libelle->SetCaption(u->GetLibelle());
        libelle->SetLayout(TVerticalAlignment::taVerticalCenter);
        DefinirAlignement(libelle, TAlign::alLeft);
        DefinirMarges(libelle, true, QMargins(0, 0, 5, 0));
        auto* combo = new TVWComboBox(ligne);
        combo->SetStyle(TComboBoxStyle::csDropDownList);
        // The index in FUtilitaires, by which the change handler finds the source again.
        combo->setProperty("Tag", i);
        DefinirAlignement(combo, TAlign::alLeft);
        {
            const QSignalBlocker silence(combo);
            for (int32_t n = 0; n <= u->GetNombreMax(); ++n) combo->addItem(QString::number(n));
            // A current count above the source's maximum is not in the list, and findText's -1
            // then leaves the combo without a selection.
            combo->setCurrentIndex(combo->findText(QString::number(u->GetNombre())));
        }
        combo->OnChange = Methode<&TFicheCPChoixColonneDynamique::CBNombreColonnesDynamiquesChange>(this);
        rang->addWidget(libelle);
        rang->addSpacing(5);
        rang->addWidget(combo);
        rang->addStretch(1);
        ligne->setFixedHeight(combo->height());
        colonne->addSpacing(5);
        colonne->addWidget(ligne);
        FCombos.insert(i, combo);
        // The row plus its vertical margins, 5 above and 3 below: a combo 21 pixels high adds 29.
        hauteur += ligne->height() + 5 + 3;
    }
    return hauteur;
}

void TFicheCPChoixColonneDynamique::CBNombreColonnesDynamiquesChange(QObject* ASender)
{
    auto* combo = dynamic_cast<TVWComboBox*>(ASender);
    if (!combo) return;
    const int32_t i = combo->property("Tag").toInt();
    if (i < 0 || i >= FUtilitaires.size() || !FUtilitaires[i]) return;
    IUtilitaireAffichageColonneDynamique* u = FUtilitaires[i].Get();
    ITransfertOrigineDestination* t = EdtSelectionColonnes();
    // The items are 0 to the most, in order.
    const int32_t n = combo->currentIndex();
    const int32_t ancien = u->GetNombre();
    // The names beyond the new count are those of the old count the new one lacks; the source
    // keeps the last count asked.
    QStringList anciens, noms;
    // Going from 5 to 3, the first call gives five names and the second three; the two found only
    // in the first are removed below.
    if (n < ancien) u->GetNomsColonnes(anciens, ancien);
    u->GetNomsColonnes(noms, n);
    const auto dansUneListe = [t](uint32_t AElement) {
        return t && (t->GetDestination().Contains(AElement) || t->GetOrigine().Contains(AElement));
    };
    if (n > ancien) {
        for (const QString& nom : std::as_const(noms)) {
            // A name already known keeps its number and its place in the order, so a column
            // removed by a lower count comes back where it was when the count is raised again.
            if (!FDescriptifs.contains(nom)) {
                // Appended and not sorted in by title: an insertion would shift the ranks and so
                // renumber the elements the two lists already hold.
                FToutesColonnes.append(nom);
                FOrdreAffichage.append(nom);
            }
            const int32_t e = Element(nom);
            TypeDescriptifColonne d = TypeDescriptifColonne::Create(nom, u->GetLibelleCourt(nom), u->GetLibelleLong(nom),
                                                                    u->GetHint(nom), u->EstVisible(nom), false, false,
                                                                    e, 0);
            FDescriptifs.insert(nom, d);
            // Added only when neither list holds it, since the name may still be there from an
            // earlier count.
            if (t && !dansUneListe(uint32_t(e))) t->Ajouter(uint32_t(e), d.Visible, false);
        }
    } else if (n < ancien && t) {
        for (const QString& nom : std::as_const(anciens)) {
            if (noms.contains(nom)) continue;
            const int32_t e = Element(nom);
            // Only the element leaves the lists. Its name and descriptor stay, so the numbers of
            // the other columns do not change.
            if (e > 0) t->Supprimer(uint32_t(e));
        }
    }
    if (t) t->Actualiser();
}

// ---------------------------------------------------------------- the factory

RefPtr<IFicheCPChoixColonne> TInstanciateurFicheCPColonne::Instancier(QWidget* AOwner)
{
    auto* fiche = CreerFiche<TFicheCPChoixColonne>(AOwner);
    return RefPtr<IFicheCPChoixColonne>(NewObject<TReferenceFicheCPChoixColonne>(fiche));
}

RefPtr<IFicheCPChoixColonne> TInstanciateurFicheCPColonne::InstancierDynamique(
    QWidget* AOwner, const QList<RefPtr<IUtilitaireAffichageColonneDynamique>>& AUtilitaires)
{
    auto* fiche = CreerFiche<TFicheCPChoixColonneDynamique>(AOwner, AUtilitaires);
    return RefPtr<IFicheCPChoixColonne>(NewObject<TReferenceFicheCPChoixColonne>(fiche));
}

// Goes back from the interface to the window. It gives null for an object of another class, and
// also when the window has already been destroyed.
TFicheCPChoixColonne* TInstanciateurFicheCPColonne::Fiche(IFicheCPChoixColonne* AReference)
{
    auto* r = dynamic_cast<TReferenceFicheCPChoixColonne*>(AReference);
    return r ? r->Fiche() : nullptr;
}

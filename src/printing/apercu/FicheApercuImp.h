#pragma once
// The print preview: the pages a report generated, one at a time at a zoom, with a column of
// thumbnails, page navigation, zoom steps and presets, and the button that sends the report to
// its target; for the printer the page range and copies, for postal mail the envelope window
// marked on each letter's first page.
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "printing/CibleRapport.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>
#include <functional>

class TRapport;
class TVWButton;
class TVWFlatBoutonImage;
class TVWLabel;
class TVWScrollBox;
class TVWSkinPanel;
class TVWSpinEdit;
class TFicheApercuImp;

// The thumbnails: one row per page, as high as the column is wide; a page is drawn once per
// size and kept, so moving to another page only repaints the two rows concerned.
class TListeMiniatures : public QAbstractScrollArea
{
public:
    explicit TListeMiniatures(QWidget* AOwner, TFicheApercuImp* AFiche);

    int32_t RowCount() const { return FNombre; }
    void SetRowCount(int32_t ANombre);
    int32_t Row() const { return FLigne; }
    // Selects a row without telling the selection handler.
    void SetRowSansEvenement(int32_t ALigne);
    int32_t HauteurLigne() const;
    // The thumbnails drawn since the list was made (each page once per size).
    int32_t NombreRendus() const { return FRendus; }
    void Vider();

    std::function<void(int32_t ALigne)> OnSelection;
    std::function<void(bool AHaut)> OnRoulette;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;

private:
    const QImage& Miniature(int32_t APage, QSize ATaille);
    void MettreAJourBarre();

    TFicheApercuImp* FFiche;
    int32_t FNombre = 0;
    int32_t FLigne = 0;
    int32_t FRendus = 0;
    QSize FTailleCache;
    QHash<int32_t, QImage> FCache;
};

// The picture of the current page: drawn from the form's bitmap, dragged with the mouse.
class TImageApercu : public QWidget
{
public:
    TImageApercu(QWidget* AOwner, TFicheApercuImp* AFiche);

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;

private:
    void MettreAJourOpacite();

    TFicheApercuImp* FFiche;
};

class TFicheApercuImp : public TVWSkinForm
{
    VW_CLASS(TFicheApercuImp, TVWSkinForm)
public:
    static constexpr int32_t ZoomMin = 20;
    static constexpr int32_t ZoomMax = 240;

    explicit TFicheApercuImp(QObject* AOwner);
    ~TFicheApercuImp() override;

    void SetRapport(TRapport* ARapport);
    TRapport* Rapport() const { return FRapport; }
    void SetTypeCible(TypeCibleRapport ATypeCible);
    // Shows the preview modally: true when the report was sent. Without a report: a message, false.
    bool Afficher();

    // --- state
    int32_t PageCourante() const { return FPageCourante; }
    int32_t Zoom() const { return FZoom; }
    void SetZoom(int32_t AZoom);
    int32_t PremierePage() const { return FPremierePage; }
    int32_t DernierePage() const { return FDernierePage; }
    QRect RectPage() const { return FRectPage; }
    const QImage& Bitmap() const { return FBitmap; }
    // Every pixel of the bitmap opaque.
    bool BitmapOpaque() const { return FBitmapOpaque; }
    bool PagesLiberees() const { return FPagesLiberees; }
    // The envelope windows drawn on the current page.
    int32_t CadresMaileva() const { return FCadresMaileva; }
    bool DialogueImprimanteSysteme = false;
    // Shown modally before sending when set; not owned.
    QDialog* FicheConfirmation = nullptr;
    int32_t NombreCopies() const { return FNombreCopies; }

    // --- drawing, zoom, navigation
    void AfficherPage(int32_t ANum, bool AAvecMiniatures);
    void DessinerCadreMaileva(QPainter& APainter);
    void BoutonZoomMoinsClick(QObject* = nullptr);
    void BoutonZoomPlusClick(QObject* = nullptr);
    void BoutonZoom100Click(QObject* = nullptr);
    void BoutonZoomAjusteClick(QObject* = nullptr);
    void BoutonZoomLargeurClick(QObject* = nullptr);
    void BoutonPremierePageClick(QObject* = nullptr);
    void BoutonPagePrecClick(QObject* = nullptr);
    void BoutonPageSuivClick(QObject* = nullptr);
    void BoutonDernierePageClick(QObject* = nullptr);
    void BoutonApercuOuImprimerClick(QObject* = nullptr);
    void BoutonOutilImpressionClick(QObject* = nullptr);

    // The page's size in millimetres (its recorded pixels at the generation's resolution).
    QSizeF TaillePageMM(int32_t ANum) const;
    // Draws a recorded page stretched into a rectangle.
    static void DessinerPage(QPainter& APainter, const QPicture& APage, const QRect& ARect);

    // --- controls
    TVWFlatBoutonImage* BoutonPremierePage() const { return FBoutonPremierePage; }
    TVWFlatBoutonImage* BoutonPagePrec() const { return FBoutonPagePrec; }
    TVWFlatBoutonImage* BoutonPageSuiv() const { return FBoutonPageSuiv; }
    TVWFlatBoutonImage* BoutonDernierePage() const { return FBoutonDernierePage; }
    TVWFlatBoutonImage* BoutonZoomMoins() const { return FBoutonZoomMoins; }
    TVWFlatBoutonImage* BoutonZoomPlus() const { return FBoutonZoomPlus; }
    TVWFlatBoutonImage* BoutonZoomAjuste() const { return FBoutonZoomAjuste; }
    TVWFlatBoutonImage* BoutonZoom100() const { return FBoutonZoom100; }
    TVWFlatBoutonImage* BoutonZoomLargeur() const { return FBoutonZoomLargeur; }
    TVWFlatBoutonImage* BoutonOutilImpression() const { return FBoutonOutilImpression; }
    TVWButton* BoutonImprimer() const { return FBoutonImprimer; }
    TVWButton* BoutonFermer() const { return FBoutonFermer; }
    TVWSpinEdit* EditPage() const { return FEditPage; }
    TVWSpinEdit* EditZoom() const { return FEditZoom; }
    TVWScrollBox* SBApercu() const { return FSBApercu; }
    TImageApercu* Image1() const { return FImage1; }
    TListeMiniatures* ListeMiniatures() const { return FListeMiniatures; }
    TVWLabel* LibelleZoom() const { return FLibelleZoom; }
    TVWLabel* LibellePosition() const { return FLibellePosition; }

    // The check of the e-mail settings before sending by e-mail (true: usable); none: usable.
    static void DefinirVerificationSMTP(std::function<bool()> AVerification);

protected:
    void showEvent(QShowEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void keyPressEvent(QKeyEvent* AEvent) override;
    void wheelEvent(QWheelEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    friend class TImageApercu;
    friend class TListeMiniatures;
    void FormShow();
    void FormClose();
    void Disposer();
    void BoutonImprimerClick(QObject*);
    void BoutonFermerClick(QObject*);
    void done(int AResultat) override;
    void RelacherPresets(TVWFlatBoutonImage* ASauf);
    void EditPageChange(QObject*);
    void EditZoomChange(QObject*);
    void AppliquerZoom(int32_t AZoom);
    void AjusterZoom(bool ALargeurSeule);
    TSize MargesEcran() const;
    TSize ResolutionPages() const;
    QStringList CheminPlacement() const;
    void Demarrer(QPoint AEcran);
    void Deplacer(QPoint AEcran);
    void Terminer();
    void MettreAJourCurseur();

    TRapport* FRapport = nullptr;
    int32_t FPremierePage = 1;
    int32_t FDernierePage = 1;
    int32_t FPageCourante = 0;
    QRect FRectPage;
    int32_t FZoom = 100;
    TypeCibleRapport FTypeCible = TypeCibleRapport::impCibleAucune;
    bool FPagesLiberees = false;
    bool FApercuAffiche = false;
    bool FEnDeplacement = false;
    bool FFerme = false;
    QPoint FPointDeplacement;
    QImage FBitmap;
    bool FBitmapOpaque = false;
    int32_t FCadresMaileva = 0;
    int32_t FNombreCopies = 1;

    TVWSkinPanel* FPaletteOutil = nullptr;
    TVWFlatBoutonImage* FBoutonPremierePage = nullptr;
    TVWFlatBoutonImage* FBoutonPagePrec = nullptr;
    TVWLabel* FLblPage = nullptr;
    TVWSpinEdit* FEditPage = nullptr;
    TVWFlatBoutonImage* FBoutonPageSuiv = nullptr;
    TVWFlatBoutonImage* FBoutonDernierePage = nullptr;
    TVWFlatBoutonImage* FBoutonZoomAjuste = nullptr;
    TVWFlatBoutonImage* FBoutonZoom100 = nullptr;
    TVWFlatBoutonImage* FBoutonZoomLargeur = nullptr;
    TVWFlatBoutonImage* FBoutonZoomMoins = nullptr;
    TVWSpinEdit* FEditZoom = nullptr;
    TVWFlatBoutonImage* FBoutonZoomPlus = nullptr;
    TVWSkinPanel* FPaletteBouton = nullptr;
    TVWFlatBoutonImage* FBoutonOutilImpression = nullptr;
    TVWButton* FBoutonImprimer = nullptr;
    TVWButton* FBoutonFermer = nullptr;
    TVWScrollBox* FSBApercu = nullptr;
    TImageApercu* FImage1 = nullptr;
    TListeMiniatures* FListeMiniatures = nullptr;
    TVWLabel* FLibelleZoom = nullptr;
    TVWLabel* FLibellePosition = nullptr;
};

// A printout's preview: the report's pages generated, the preview shown modally over AProprietaire,
// then the preview pages freed. True when the user sent the report to its target.
bool LancerApercuRapport(TRapport& ARapport, QObject* AProprietaire);

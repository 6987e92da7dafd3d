#pragma once
// Two drawn controls made of parts the mouse addresses one by one: a horizontal bar of zones
// sized by their values, by a fixed width or equally, selectable by click and by dragging; and
// a row of coloured toggle buttons with three selection modes. The host fills the zones and
// the buttons itself. e below is ScaleSelonDPI(2).
#include "CommunProduits/Affichage/drawing/InfoChar.h"
#include "CommunProduits/Affichage/listsupport/DrawControl.h"

#include <QList>
#include <memory>

VW_ENUM(TZoneState, uint8_t, zsSelected, zsDisabled, zsInvisible, zsFerie);
using TZoneStates = EnumSet<TZoneState>;

class TDrawZoneRects : public TDrawControl
{
    VW_CLASS(TDrawZoneRects, TDrawControl)
public:
    struct TZoneRect
    {
        TRect        FRect;               // where the zone was laid out at the last paint
        TColor       FColor = 0;
        QString      FCaption;
        QString      FNumCaption;         // number or percentage text
        QString      FHint;
        TypeInfoChar FOrnaFont;           // drawn when there is no caption
        TZoneStates  FStates;
        double       FValue = 0;          // size in mode 0 and base of the percentage
        int32_t      FNumeroAffiche = 0;  // shown when there are no percentages
        uint32_t     FNumero = 0;
        int32_t      FTag = 0;
        TObject*     FData = nullptr;     // not owned
    };
    using TZoneClickEvent = std::function<void(TDrawControl* Sender, int32_t AIndex)>;
    using TSelectionEvent =
        std::function<void(TDrawControl* Sender, int32_t APremier, int32_t ADernier, bool ASelectionne)>;

    using inherited::inherited;

    void Initialiser() override;
    void LibererImages() override;
    void Dessiner() override;
    int32_t GetHauteur() override;
    int32_t GetLargeurContenu() override;
    void MouseDown(TShiftState AShift, int32_t AX, int32_t AY) override;
    void MouseMove(TShiftState AShift, int32_t AX, int32_t AY) override;
    bool MouseUp(TShiftState AShift, int32_t AX, int32_t AY) override;
    void SurEntreeSouris() override;
    void SurSortieSouris() override;
    void Click(int32_t AX, int32_t AY) override;
    TCursor GetCurseurEnPoint(int32_t AX, int32_t AY) override;
    // Moves the point into the bar, so that a drag that leaves it keeps its first or last zone.
    bool ContientPointXY(int32_t& AX, int32_t& AY) override;
    QString GetHintComplet(int32_t AX, int32_t AY) override;

    void RecalculerTextes();
    // The general format with as many digits as the integer part plus ADecimales, with the
    // locale's decimal separator; a whole value without decimals.
    static QString FormatNombre(double AValeur, int32_t ADecimales);
    void SelectionnerSeule(int32_t AIndex);
    // -1 over no zone, a disabled or an invisible one.
    int32_t ZoneEnPoint(int32_t AX, int32_t AY) const;
    void CadreSelection(const TRect& ARect);

    QList<TZoneRect>& Zones() { return FZones; }
    int32_t IndexSurvol() const { return FIndexSurvol; }
    int32_t IndexPresse() const { return FIndexPresse; }
    double Total() const { return FTotal; }
    void SetMode(uint8_t AValeur) { FMode = AValeur; }
    void SetModeSelection(uint8_t AValeur) { FModeSelection = AValeur; }
    void SetAvecNumeros(bool AValeur) { FAvecNumeros = AValeur; }
    void SetRecalculerTextes(bool AValeur) { FRecalculerTextes = AValeur; }
    void SetCouleursMode2(TColor APaire, TColor AImpaire, TColor AInactive);
    void SetTexteLargeur(const QString& AValeur) { FTexteLargeur = AValeur; }
    // Owned from here on; drawn after the last zone in mode 2.
    void SetControleFin(TDrawControl* AControle);
    TDrawControl* ControleFin() const { return FControleFin.get(); }
    void SetOnZoneClick(TZoneClickEvent AEvent) { FOnZoneClick = std::move(AEvent); }
    void SetOnSelection(TSelectionEvent AEvent) { FOnSelection = std::move(AEvent); }

private:
    TRect UnionZones(int32_t APremier, int32_t ADernier) const;

    QList<TZoneRect> FZones;
    QList<TZoneRect> FZonesSauvees;   // taken at a press, for range selection
    TZoneClickEvent  FOnZoneClick;
    TSelectionEvent  FOnSelection;
    int32_t          FIndexSurvol = -1;
    int32_t          FIndexPresse = -1;
    bool             FAvecNumeros = false;
    bool             FRecalculerTextes = false;
    double           FTotal = 0;
    TColor           FCouleurPaire = 0;
    TColor           FCouleurImpaire = 0;
    TColor           FCouleurInactive = 0;
    uint8_t          FMode = 0;           // 0 proportional, 1 fixed width, 2 equal widths
    int32_t          FLargeurZone = 0;
    QString          FTexteLargeur;
    std::unique_ptr<TDrawControl, FreeObjectDeleter> FControleFin;
    uint8_t          FModeSelection = 0;  // 0 none, 1 single, 2 single with range, 3 toggle with range
};

enum class TGroupButtonColor : uint8_t {
    clrRed, clrLightRed, clrOrange, clrLightOrange, clrGreen, clrLightGreen, clrBlue, clrLightBlue, clrGray
};

class TDrawGroupButtons : public TDrawControl
{
    VW_CLASS(TDrawGroupButtons, TDrawControl)
public:
    struct TGroupButton
    {
        TRect             FRect;           // computed at paint
        TRect             FDrawTextRect;   // text area at the last paint
        TGroupButtonColor FActiveClr = TGroupButtonColor::clrRed;
        QString           FCaption;
        QString           FHint;
        bool              FEnabled = false;
        bool              FChecked = false;
        uint32_t          FNumero = 0;
        int32_t           FTag = 0;
        TObject*          FData = nullptr; // not owned
        int32_t           FCompteurMulti = 0;   // shown as " x%d" when positive
    };
    using TChangeEvent = std::function<void(TDrawControl* Sender, int32_t AIndex, bool& AAccepte)>;

    using inherited::inherited;

    TColor CouleurBouton(int32_t AIndex) const;
    int32_t Ecart() const;
    void CalculerRects();
    bool EstCoche(int32_t AIndex) const;
    void Cocher(int32_t AIndex, bool AValeur);
    QString TexteBouton(int32_t AIndex) const;
    int32_t BoutonEnPoint(int32_t AX, int32_t AY) const;
    int32_t NombreBoutons() const { return int32_t(FBoutons.size()); }

    void DessinerFond() override;
    void Dessiner() override;
    int32_t GetHauteur() override;
    int32_t GetLargeurContenu() override;
    void MouseDown(TShiftState AShift, int32_t AX, int32_t AY) override;
    void MouseMove(TShiftState AShift, int32_t AX, int32_t AY) override;
    TCursor GetCurseurEnPoint(int32_t AX, int32_t AY) override;
    QString GetHintComplet(int32_t AX, int32_t AY) override;
    TEtatStatDrawControl EtatStatistiques() const override;

    QList<TGroupButton>& Boutons() { return FBoutons; }
    int32_t IndexSurvol() const { return FIndexSurvol; }
    void SetModeSelection(uint8_t AValeur) { FModeSelection = AValeur; }
    void SetOnChange(TChangeEvent AEvent) { FOnChange = std::move(AEvent); }

private:
    bool BoutonActif(int32_t AIndex) const;

    QList<TGroupButton> FBoutons;
    int32_t             FIndexSurvol = -1;
    uint8_t             FModeSelection = 0;   // 0 one at most, 1 exactly one, 2 independent
    TChangeEvent        FOnChange;
};

#pragma once
// Base of the light controls drawn inside cells (buttons, check boxes, radio buttons, drop-down
// boxes, switches, zone bars, button groups). They are not windows: a control draws itself on
// the canvas its host gives it, remembers where, and takes the mouse calls the host forwards.
// The host's list owns each control (created with NewObject, freed with FreeObject); the
// interface's reference count never frees one.
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/CurseursApplication.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "CommunProduits/Affichage/listsupport/TypesListeVelloria.h"
#include "core/EnumSet.h"
#include "core/ObjetInterfacable.h"
#include "core/TypeInfo.h"

#include <QString>
#include <functional>

class QWidget;
class TCommandeDrawControl;

// Bit 0 is never set: hot is bit 1, direct bit 2.
VW_ENUM(TEtatDrawControl, uint8_t, edcAucun, edcSurvol, edcDirect);
using TEtatsDrawControl = EnumSet<TEtatDrawControl>;

// The keys and mouse buttons held during a mouse call.
VW_ENUM(TShiftStateElement, uint8_t, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble);
using TShiftState = EnumSet<TShiftStateElement>;

// The cursor the grid's factory gives its controls ("CurseurClic").
inline constexpr TCursor CurseurDrawControl = 25;

class TDrawControl : public TObjetInterfacable
{
    VW_CLASS(TDrawControl, TObjetInterfacable)
public:
    using TNotifyEvent = std::function<void(TDrawControl* Sender)>;
    using TPermissionEvent = std::function<bool(TDrawControl* Sender)>;
    using TEchelleEvent = std::function<double(TDrawControl* Sender)>;

    // ADirect: always drawn on the window canvas (the grid's overlay controls).
    TDrawControl(QWidget* AListe, TCanvas* ACanvas, TCanvas* ACanvasDirect, bool ADirect, TCursor AIdentifiantActif);
    ~TDrawControl() override;

    // Runs Initialiser once the object is whole, as the descendants' constructors are done.
    void AfterConstruction() override;
    // FOnAvantDestruction, then LibererImages.
    bool BeforeDestruction() override;

    virtual void MesurerContenu();
    virtual TCursor GetIdentifiantActif();
    virtual TColor GetCouleurFond();
    virtual void Dessiner() = 0;
    virtual void DessinerFond();
    virtual TPoint GetPosition();
    virtual QString GetTexte();
    virtual QString GetCaption();
    virtual QString GetHint();
    virtual bool GetActif();
    virtual bool GetEnabled();
    virtual int32_t GetDonnee1();
    virtual TObject* GetObjet();
    virtual int32_t GetDonnee2();
    virtual int32_t GetLargeur();
    virtual int32_t GetHauteur();
    virtual TRect GetRect();
    virtual uint8_t GetTag();
    virtual int32_t GetLargeurContenu() = 0;
    virtual void SetTag(uint8_t AValeur);
    virtual void DessinerA(TPoint APosition);
    virtual void SetCaption(const QString& AValeur);
    virtual void SetHint(const QString& AValeur);
    virtual void SetActif(bool AValeur);
    virtual void SetEnabled(bool AValeur);
    virtual void SetLargeur(int32_t AValeur);
    virtual void SetHauteur(int32_t AValeur);
    virtual void SetBounds(const TRect& ARect);
    virtual void Initialiser();
    virtual void LibererImages();
    virtual void Repeindre();
    virtual void MouseDown(TShiftState AShift, int32_t AX, int32_t AY);
    virtual void MouseMove(TShiftState AShift, int32_t AX, int32_t AY);
    virtual bool MouseUp(TShiftState AShift, int32_t AX, int32_t AY);
    virtual void SurEntreeSouris();
    virtual void SurSortieSouris();
    // A descendant may move the point into itself (a drag that leaves a zone bar).
    virtual bool ContientPointXY(int32_t& AX, int32_t& AY);
    // True: the host keeps the control as the pressed one after a mouse-down.
    virtual bool AccepteCapture();
    virtual QString GetHintComplet(int32_t AX, int32_t AY);
    virtual TCursor GetCurseurEnPoint(int32_t AX, int32_t AY);
    virtual void Click(int32_t AX, int32_t AY);

    // Kind and state as the statistics of a list see them; Autre for a control without one.
    virtual TEtatStatDrawControl EtatStatistiques() const { return {}; }

    bool ContientPoint(TPoint APoint);
    // Hot or not, then the control drawn in its state without its background.
    void MettreAJourEtat(bool ASurvol, TSize ATailleZero);
    // Hover and press feedback goes straight onto the window canvas, without a full paint.
    TCanvas* GetCanvas();
    void SetCanvas(TCanvas* ACanvas, TCanvas* ACanvasDirect);
    void SetCouleurs(const TCtrlColors& ACouleurs);
    TCtrlColors GetCouleurs() const { return FCouleurs; }
    void SetPointReference(TPoint APoint) { FPointReference = APoint; }
    TPoint GetCoinReference();
    void SetPositionTaille(int32_t AX, int32_t AY, int32_t ALargeur, int32_t AHauteur);
    void PreparerPolice();
    int32_t Echelle(int32_t ALongueur);
    int32_t LargeurBase();
    TColor CouleurTexteEffective(bool AActif);
    void MettreAJourSurvol();
    void Relacher();
    // The hint when set; else the caption when it was cut in the rectangle; else empty.
    QString TexteHint(const QString& AHint, const QString& ACaption, const TRect& ARect);

    // Held down or raised from outside (a command bound to the control).
    void Enfoncer();
    void Relever();
    TRect GetRectReference();
    // Where a pop-up under the control opens.
    TPoint GetPointSousCommande();

    void SetTexte(const QString& AValeur) { FTexte = AValeur; }
    void SetObjet(TObject* AObjet) { FObjet = AObjet; }
    void SetDonnee1(int32_t AValeur) { FDonnee1 = AValeur; }
    void SetDonnee2(int32_t AValeur) { FDonnee2 = AValeur; }
    void SetLargeurBase(int32_t AValeur) { FLargeurBase = AValeur; }
    void SetOnClick(TNotifyEvent AEvent) { FOnClick = std::move(AEvent); }
    void SetOnPeutPeindre(TPermissionEvent AEvent) { FOnPeutPeindre = std::move(AEvent); }
    void SetOnPeutDessinerA(TPermissionEvent AEvent) { FOnPeutDessinerA = std::move(AEvent); }
    void SetOnApresPeindre(TNotifyEvent AEvent) { FOnApresPeindre = std::move(AEvent); }
    void SetOnEchelle(TEchelleEvent AEvent) { FOnEchelle = std::move(AEvent); }
    void SetOnInitPolice(TNotifyEvent AEvent) { FOnInitPolice = std::move(AEvent); }
    void SetOnAvantDestruction(TNotifyEvent AEvent) { FOnAvantDestruction = std::move(AEvent); }
    TEtatsDrawControl Etats() const { return FEtats; }
    bool Presse() const { return FPresse; }
    bool EnfonceExterne() const { return FEnfonceExterne; }
    TRect RectTexte() const { return FRectTexte; }
    TSize TailleZero() const { return FTailleZero; }
    QWidget* Liste() const { return FListe; }
    bool LargeurAuto() const { return FLargeurAuto; }
    void SetLargeurAuto(bool AValeur) { FLargeurAuto = AValeur; }
    bool Centre() const { return FCentre; }
    void SetCentre(bool AValeur) { FCentre = AValeur; }

protected:
    bool GetInterface(const TGUID& AIid, void** AObj) override;
    bool EstSurvole() const { return FEtats.Contient(TEtatDrawControl::edcSurvol); }
    // The extent of "0" on the canvas, or on the direct one without a canvas.
    TSize MesurerZero() const;

    TCanvas*          FCanvas = nullptr;         // the host's painting canvas (its off-screen bitmap)
    TCanvas*          FCanvasDirect = nullptr;   // the host's window canvas
    TEtatsDrawControl FEtats;
    TPoint            FPosition;
    TPoint            FPointReference;
    uint8_t           FTag = 0;                  // non-zero: the grid leaves a margin around
    int32_t           FTaillePolice = 0;
    TRect             FRectTexte;
    TSize             FTailleTexte;
    TSize             FTailleZero;               // the control's size unit
    QString           FCaption;
    QString           FTexte;
    QString           FHint;
    TNotifyEvent      FOnClick;
    bool              FActif = true;
    bool              FEnabled = false;
    QWidget*          FListe = nullptr;
    TPermissionEvent  FOnPeutPeindre;
    TPermissionEvent  FOnPeutDessinerA;
    TNotifyEvent      FOnApresPeindre;
    TEchelleEvent     FOnEchelle;
    TNotifyEvent      FOnInitPolice;
    TCtrlColors       FCouleurs = TCtrlColors::CreateOne(clNone);
    bool              FCouleurFondFixee = false;
    int32_t           FLargeur = 0;
    int32_t           FHauteur = 0;
    int32_t           FLargeurBase = 0;
    TCursor           FIdentifiantActif = 0;
    bool              FPresse = false;
    TPoint            FPointPresse{-1, -1};
    bool              FEnfonceExterne = false;
    bool              FLargeurAuto = true;
    bool              FCentre = false;
    TNotifyEvent      FOnAvantDestruction;
    TObject*          FObjet = nullptr;          // free, not owned
    int32_t           FDonnee1 = 0;
    int32_t           FDonnee2 = 0;

private:
    friend class TCommandeDrawControl;
    // IActionCmd names one of its operations like the control's own SetEnabled with another
    // meaning: the command face is an aggregated object that answers for the control.
    TCommandeDrawControl* FCommande = nullptr;
};

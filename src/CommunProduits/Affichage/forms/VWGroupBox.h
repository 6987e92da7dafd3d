#pragma once
// The group boxes of the control library: a frame that paints its own background (its parent's
// colour), passes its enabled state down to the controls it holds and can fit its height to its
// content; and the same box whose caption is a check box, which settings pages use to switch a
// group of options on and off. The caption check box is a child of the box (not Qt's checkable
// group box, which would disable the other children with it).
#include "CommunProduits/Affichage/controles/ComposantInterfacable.h"
#include "CommunProduits/Affichage/controles/TransmetteurActivation.h"
#include "CommunProduits/Affichage/drawing/ClientRectAtypique.h"
#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"

#include <QGroupBox>
#include <memory>


class TVWCustomGroupBox : public QGroupBox,
                          public TAvecInterfaces<TComposantInterfacable, IClientRectAtypique, ITransmetteurActivable>
{
    VW_CLASS(TVWCustomGroupBox, TComposantInterfacable)
public:
    using TNotifyEvent = TVWTransmetteurActivation::TNotifyEvent;

    explicit TVWCustomGroupBox(QWidget* AOwner = nullptr);
    ~TVWCustomGroupBox() override;

    // Whether a change of the box's enabled state goes to the controls it holds.
    bool GestionActivation() const { return FGestionActivation; }
    void SetGestionActivation(bool AValeur) { FGestionActivation = AValeur; }
    TNotifyEvent GetSurActivation() const;
    void SetSurActivation(TNotifyEvent AEvent);
    void MAJActivationDesDescandants(bool AActivation);

    virtual QString Caption() const { return title(); }
    virtual void SetCaption(const QString& AValeur);
    int32_t Tag() const { return FTag; }
    virtual void SetTag(int32_t AValeur) { FTag = AValeur; }

    // The height that gives the client rectangle exactly AHauteurClient; nothing for a box
    // aligned left, right or client (its height is imposed).
    void AjusterHauteur(int32_t AHauteurClient);
    // AjusterHauteur with the minimum height of the content, child containers included.
    void AjusterHauteurAuContenu();
    // (0, 0, width, height) less the frame, the caption band and the padding.
    TRect GetClientRectAtypique() override;
    // The frame and caption room, then the padding; an untitled box keeps no caption band.
    void AdjustClientRect(TRect& ARect) const;

protected:
    bool event(QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;

private:
    // The children are placed inside the client rectangle.
    void AppliquerMarges();
    int32_t HauteurTexte() const;

    std::unique_ptr<TVWTransmetteurActivation> FTransmetteur;
    bool FGestionActivation = true;
    bool FActifPropre = true;
    bool FEnMarges = false;
    int32_t FTag = 0;
    QMargins FPadding{5, 5, 5, 5};
};

class TVWGroupBox : public TVWCustomGroupBox
{
public:
    using TVWCustomGroupBox::TVWCustomGroupBox;
};

class TVWCustomCheckBoxGroupBox : public TVWCustomGroupBox
{
public:
    explicit TVWCustomCheckBoxGroupBox(QWidget* AOwner = nullptr);
    ~TVWCustomCheckBoxGroupBox() override;

    // The check box's caption; the box's own caption becomes blanks as wide as the check box,
    // which sits over them.
    QString Caption() const override;
    void SetCaption(const QString& AValeur) override;
    bool CBChecked() const;
    // Through the check box's setter: its click event fires.
    void SetCBChecked(bool AValeur);
    TCheckBoxState CBState() const;
    void SetCBState(TCheckBoxState AValeur);
    bool CBAllowGrayed() const;
    void SetCBAllowGrayed(bool AValeur);
    TMethode<void(QObject*)> OnCBClick() const;
    void SetOnCBClick(TMethode<void(QObject*)> AEvent);
    void SetCBCheckedSansClick(bool AValeur);
    // The box's tag and the check box's.
    void SetTag(int32_t AValeur) override;
    TVWCheckBox* CheckBox() const { return FCheckBox; }
    int32_t TagCheckBox() const;

private:
    TVWCheckBox* FCheckBox = nullptr;   // a child of the box
};

class TVWCheckBoxGroupBox : public TVWCustomCheckBoxGroupBox
{
public:
    using TVWCustomCheckBoxGroupBox::TVWCustomCheckBoxGroupBox;
};

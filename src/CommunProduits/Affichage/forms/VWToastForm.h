#pragma once
// The toast: a small borderless coloured window over a control, with a glyph and one line of
// text, confirming an action or telling that something is under way. It stays until it is
// closed or clicked; a form or a skinned panel reuses its toast for every later one. The
// instantiator makes toasts for the layers that cannot name this class.
#include "CommunProduits/Affichage/conteneurs/Toast.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"

#include <QPointer>

class TVWOrnaFontImage;

class TVWToastForm : public TAvecInterfaces<TVWSkinForm, IToast>
{
    VW_CLASS(TVWToastForm, TVWSkinForm)
public:
    static constexpr int32_t NombreTypes = 4;

    // CreateToast: owned by the control's form (the control itself when it is one); without a
    // control, by the main form, which becomes its control.
    explicit TVWToastForm(QWidget* AControle);
    ~TVWToastForm() override;

    // IToast. A kind above 3 shows nothing.
    void Afficher(uint8_t AType, const QString& ATexte, bool ABasDroite) override;
    void Fermer() override;
    bool EstVisible() override;

    QWidget* Controle() const { return FControle; }
    TVWOrnaFontImage* OrnaFontImage() const { return FImage; }
    TColor Couleur() const { return FCouleur; }
    // Where the text is drawn.
    TRect RectTexte() const;
    void Tracer(TCanvas& ACanvas);

    void TerminerCreation() override;

protected:
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void PlacerImage();

    QPointer<QWidget> FControle;
    TVWOrnaFontImage* FImage = nullptr;   // owned by Qt
    TColor FCouleur = clNone;
    QMargins FPadding{8, 5, 8, 5};
};

class TInstanciateurToast : public TAvecInterfaces<TObjetInterfacable, IInstanciateurToast>
{
    VW_CLASS(TInstanciateurToast, TObjetInterfacable)
public:
    TInstanciateurToast() : inherited(true) {}
    // Nil without a control.
    RefPtr<IToast> CreerToast(QWidget* AControle) override;
};

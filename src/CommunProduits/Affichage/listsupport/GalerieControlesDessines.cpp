/*
 * Draws a page of sample controls on one canvas, section by section, in a range of states. TPage
 * creates the controls, owns them until the page is finished and draws each in its normal state;
 * AppliquerEtat or direct calls on the control then change that state. Each section function takes
 * the running y by reference and moves it down past what it drew, so the order of the calls sets
 * the layout. The drop-down boxes share one TListeGalerie, which paints its items straight onto
 * the page.
 */
#include "CommunProduits/Affichage/listsupport/GalerieControlesDessines.h"

#include "CommunProduits/Affichage/drawing/DessinTexte.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/TitreGalerie.h"
#include "CommunProduits/Affichage/listsupport/DrawZoneRects.h"
#include "CommunProduits/Affichage/listsupport/VWDrawControls.h"

#include <memory>
#include <vector>

namespace {

constexpr int32_t Col0 = 150;   // first column of controls, after the row titles
constexpr int32_t Pas = 120;    // column width

using TPossede = std::unique_ptr<TDrawControl, FreeObjectDeleter>;

// The open list of a drop-down box, drawn on the page under the box.
class TListeGalerie : public TAbstractAutoCloseListBox
{
public:
    // Keeps a reference, so the canvas must outlive the list.
    explicit TListeGalerie(TCanvas& ACanvas) : FCanvas(ACanvas) {}

    // The three events are only stored and handed back. Nothing in this class calls them, and
    // DropDown paints the items itself without asking FOnDrawItem.
    TNotifyEvent GetOnCloseAccept() override { return FOnCloseAccept; }
    void SetOnCloseAccept(TNotifyEvent AEvent) override { FOnCloseAccept = std::move(AEvent); }
    TNotifyEvent GetOnHide() override { return FOnHide; }
    void SetOnHide(TNotifyEvent AEvent) override { FOnHide = std::move(AEvent); }
    TDrawItemEvent GetOnDrawItem() override { return FOnDrawItem; }
    void SetOnDrawItem(TDrawItemEvent AEvent) override { FOnDrawItem = std::move(AEvent); }
    int32_t GetItemIndex() override { return FItemIndex; }
    void SetItemIndex(int32_t AIndex) override { FItemIndex = AIndex; }
    // This font is separate from the canvas font that DropDown writes with, so a change made to it
    // does not show in the painted list.
    TFont* GetFont() override { return &FFont; }
    TCanvas* GetCanvas() override { return &FCanvas; }
    // The item limit and the bounds are ignored: DropDown works out its frame from its own
    // arguments and the box's rectangle.
    void SetDropDownCount(int32_t) override {}
    void SetBoundsRect(const TRect&) override {}
    // DropDown reads the bottom of this rectangle, so it has to be set before the list opens.
    void SetComboRect(const TRect& ARect) override { FComboRect = ARect; }
    bool DroppedDown() override { return FOuverte; }
    // Clears the flag and erases nothing: the painted list stays on the page.
    void Hide() override { FOuverte = false; }
    void DropDown(TPoint APos, const QStringList& AItems, int32_t ARefWidth, int32_t ARefHeight,
                  int32_t AItemIndex) override
    {
        FOuverte = true;
        FItemIndex = AItemIndex;
        TCanvas& c = FCanvas;
        // The frame hangs from the bottom of the box, so APos.Y is not used. The 2 extra pixels
        // make room for the border above and below: three items of height 20 give a frame 62 high.
        const TRect cadre = Bounds(APos.X, FComboRect.Bottom, ARefWidth, ARefHeight * int32_t(AItems.size()) + 2);
        c.Pen = {CouleurSelection(), 1, TPenStyle::psSolid};
        c.Brush = {CouleurFondSaisie(false), TBrushStyle::bsSolid};
        c.Rectangle(cadre);
        for (int32_t i = 0; i < AItems.size(); ++i) {
            // Items lie one pixel inside the frame: with a height of 20, item 2 starts 41 pixels
            // below the top of the frame.
            const TRect r = Bounds(cadre.Left + 1, cadre.Top + 1 + i * ARefHeight, ARefWidth - 2, ARefHeight);
            if (i == AItemIndex) {
                c.Brush.Color = CouleurSelection();
                c.FillRect(r);
            }
            c.Font.Color = i == AItemIndex ? CouleurTexteSelection() : CouleurTexte(true);
            c.Brush.Style = TBrushStyle::bsClear;
            TracerTexteDansRect(c, Retreci(r, 4, 0), AItems[i], TAlignment::taLeftJustify,
                                {TypeOptionTexte::otUneLigne}, clNone);
            // The text was written with a clear brush over the painted background; the solid style
            // comes back before the next item, which may need filling.
            c.Brush.Style = TBrushStyle::bsSolid;
        }
    }

private:
    TCanvas&       FCanvas;
    TNotifyEvent   FOnCloseAccept;
    TNotifyEvent   FOnHide;
    TDrawItemEvent FOnDrawItem;
    TFont          FFont;
    TRect          FComboRect;
    int32_t        FItemIndex = -1;
    bool           FOuverte = false;
};

// Owns the controls of the page, so the sections can work with plain pointers and leave the
// deletion to the end of the page.
class TPage
{
public:
    explicit TPage(TCanvas& ACanvas) : C(ACanvas) {}

    template <typename T>
    T* Creer()
    {
        T* c = NewObject<T>(nullptr, &C, &C, false, CurseurDrawControl);
        // The vector takes ownership. When it grows it moves the owners and not the controls, so
        // pointers returned earlier stay valid.
        FControles.emplace_back(c);
        return c;
    }

    // Placed on the page's background and drawn in its normal state.
    void Placer(TDrawControl* AControle, const TRect& ARect)
    {
        // Drawing shares one canvas and leaves other brushes behind, so the page background is set
        // again before each control.
        C.Brush = {CouleurFond(), TBrushStyle::bsSolid};
        AControle->SetLargeur(ARect.Width());
        AControle->SetHauteur(ARect.Height());
        AControle->SetEnabled(true);
        // The position reaches the control only here. A control must be placed before code uses
        // its GetRect() to aim a mouse press.
        AControle->DessinerA(ARect.TopLeft());
    }

    void Libelle(int32_t AX, int32_t AY, const QString& ATexte)
    {
        // Colour, style and background mode are set for each label, since the controls drawn in
        // between use the same canvas.
        C.Font.Color = CouleurTexte(true);
        C.Font.Style = {};
        C.SetBkMode(TBkMode::TRANSPARENT);
        C.TextOut(AX, AY, ATexte);
    }

    TCanvas& C;

private:
    std::vector<TPossede> FControles;
};

// Indexed by the state number that AppliquerEtat takes, so the two must keep the same order.
const char* const NomsEtats[] = {"normal", "survolé", "pressé", "enfoncé", "inactif"};

// The state applied to a control already placed: hot, pressed, down or inactive, then drawn.
void AppliquerEtat(TDrawControl* AControle, int32_t AEtat)
{
    switch (AEtat) {
    case 1: AControle->MettreAJourEtat(true, AControle->TailleZero()); break;
    case 2:
        // The press lands two pixels inside the top left corner. The update after it is the same
        // as for state 1, so this press is all that tells pressed from hot.
        AControle->MouseDown({TShiftStateElement::ssLeft}, AControle->GetRect().Left + 2, AControle->GetRect().Top + 2);
        AControle->MettreAJourEtat(true, AControle->TailleZero());
        break;
    case 3:
        // Only a TDrawPictoClass can be put down; for another type the cast gives null and just
        // the update without hover runs.
        if (auto* p = dynamic_cast<TDrawPictoClass*>(AControle)) p->SetBas(true);
        AControle->MettreAJourEtat(false, AControle->TailleZero());
        break;
    case 4: AControle->SetActif(false); break;
    // State 0 leaves the control as Placer drew it.
    default: break;
    }
}

void Boutons(TPage& P, int32_t& y)
{
    TitreGalerie(P.C, 8, y, QStringLiteral("Boutons et images dessinés"));
    y += 18;
    for (int32_t e = 0; e < 5; ++e) P.Libelle(Col0 + e * Pas, y, QString::fromUtf8(NomsEtats[e]));
    y += 22;
    const char* lignes[] = {"Légende", "Glyphe et légende", "Points de suite", "Bande à six états", "Légende coupée"};
    for (int32_t l = 0; l < 5; ++l) {
        P.Libelle(8, y + 4, QString::fromUtf8(lignes[l]));
        // The column number e is both the horizontal position and the state, so a column shows one
        // state for all five kinds of button.
        for (int32_t e = 0; e < 5; ++e) {
            auto* b = P.Creer<TDrawButton>();
            switch (l) {
            case 0: b->SetCaption(QStringLiteral("Valider")); break;
            case 1:
                b->SetPicto(C_icon_cog, 16, 16);
                b->SetCaption(QStringLiteral("Options"));
                break;
            case 2: b->SetPoints(true); break;
            case 3: b->ChargerImage(QStringLiteral("BandeAbsente")); break;
            default: b->SetCaption(QStringLiteral("Paramètres de la colonne")); break;
            }
            // Widths by row: 100 for the first two, 28 for the dots, 24 for the strip, and 70 for
            // the long caption that its row title announces as cut.
            const int32_t largeur = l == 2 ? 28 : (l == 3 ? 24 : (l == 4 ? 70 : 100));
            P.Placer(b, Bounds(Col0 + e * Pas, y, largeur, 22));
            // Comes after Placer, which enables the control and draws it in its normal state.
            AppliquerEtat(b, e);
        }
        y += 30;
    }
    P.Libelle(8, y + 4, QStringLiteral("Image, glyphe"));
    auto* image = P.Creer<TDrawImage>();
    image->ChargerImage(QStringLiteral("ImageAbsente"));
    P.Placer(image, Bounds(Col0, y, 16, 16));
    auto* glyphe = P.Creer<TDrawImage>();
    glyphe->SetPicto(C_icon_user, 18, 18);
    P.Placer(glyphe, Bounds(Col0 + Pas, y, 18, 18));
    y += 34;
}

void Cases(TPage& P, int32_t& y)
{
    TitreGalerie(P.C, 8, y, QStringLiteral("Cases à cocher et boutons radio"));
    y += 18;
    const char* etats[] = {"non coché", "coché", "survolé", "coché survolé", "inactif", "inactif coché"};
    // Columns are 100 apart here instead of Pas, so the sixth starts at 150 + 500 = 650.
    for (int32_t e = 0; e < 6; ++e) P.Libelle(Col0 + e * 100, y, QString::fromUtf8(etats[e]));
    y += 22;
    for (int32_t l = 0; l < 2; ++l) {
        P.Libelle(8, y + 2, l == 0 ? QStringLiteral("Case à cocher") : QStringLiteral("Bouton radio"));
        for (int32_t e = 0; e < 6; ++e) {
            // Casting both arms to the shared base gives the conditional one type, and the rest of
            // the loop treats check boxes and radio buttons alike.
            TDrawCBRB* c = l == 0 ? static_cast<TDrawCBRB*>(P.Creer<TDrawCheckbox>())
                                  : static_cast<TDrawCBRB*>(P.Creer<TDrawRadioButton>());
            c->SetCaption(QStringLiteral("Droit"));
            // Checking is done before the drawing, hover and inactivity after it. Column 3 gets
            // both: checked, drawn, then hovered.
            if (e == 1 || e == 3 || e == 5) c->SetChecked(true);
            P.Placer(c, Bounds(Col0 + e * 100, y, 90, 16));
            if (e == 2 || e == 3) c->MettreAJourEtat(true, c->TailleZero());
            if (e >= 4) c->SetActif(false);
        }
        y += 26;
    }
    y += 8;
}

void Listes(TPage& P, int32_t& y, TListeGalerie& AListe)
{
    TitreGalerie(P.C, 8, y, QStringLiteral("Interrupteurs et listes déroulantes"));
    y += 18;
    const char* etatsInter[] = {"arrêt", "marche", "survolé", "inactif", "trop étroit"};
    for (int32_t e = 0; e < 5; ++e) P.Libelle(Col0 + e * 140, y, QString::fromUtf8(etatsInter[e]));
    y += 22;
    P.Libelle(8, y + 2, QStringLiteral("Interrupteur"));
    for (int32_t e = 0; e < 5; ++e) {
        auto* s = P.Creer<TDrawToggleSwitch>();
        s->SetLibelles(QStringLiteral("Non"), QStringLiteral("Oui"));
        // The hovered switch in column 2 is also on, like the one in column 1.
        s->SetChecked(e == 1 || e == 2);
        // The last switch gets 50 instead of 110, for the column titled too narrow.
        P.Placer(s, Bounds(Col0 + e * 140, y, e == 4 ? 50 : 110, 0));
        if (e == 2) s->MettreAJourEtat(true, s->TailleZero());
        if (e == 3) s->SetActif(false);
    }
    y += 28;
    const char* etats[] = {"normal", "survolé", "inactif", "hors des éléments", "ouverte"};
    for (int32_t e = 0; e < 5; ++e) P.Libelle(Col0 + e * 140, y, QString::fromUtf8(etats[e]));
    y += 22;
    P.Libelle(8, y + 4, QStringLiteral("Liste déroulante"));
    TDrawCombobox* ouverte = nullptr;
    for (int32_t e = 0; e < 5; ++e) {
        auto* l = P.Creer<TDrawCombobox>();
        l->Items() = {QStringLiteral("Lecture"), QStringLiteral("Écriture"), QStringLiteral("Aucun")};
        // There are three items, 0 to 2, so index 7 gives the column for a choice outside the
        // list; the other boxes point at item 1.
        l->SetItemIndex(e == 3 ? 7 : 1);
        // All five boxes get the same list, which holds a single open flag and item index, so it
        // can serve one open box at a time.
        l->SetListe(&AListe);
        P.Placer(l, Bounds(Col0 + e * 140, y, 130, 0));
        if (e == 1) l->MettreAJourEtat(true, l->TailleZero());
        if (e == 2) l->SetActif(false);
        if (e == 4) ouverte = l;
    }
    // Opened last, into the free space below the row.
    if (ouverte) {
        // Press, then click, at the same point two pixels inside the box.
        ouverte->MouseDown({TShiftStateElement::ssLeft}, ouverte->GetRect().Left + 2, ouverte->GetRect().Top + 2);
        ouverte->Click(ouverte->GetRect().Left + 2, ouverte->GetRect().Top + 2);
    }
    // Leaves room for the open list, which is painted on the page and would otherwise meet the
    // next section.
    y += 90;
}

void Zones(TPage& P, int32_t& y)
{
    TitreGalerie(P.C, 8, y, QStringLiteral("Barres de zones"));
    y += 22;
    const char* lignes[] = {"Mode 0 (proportionnel)", "Mode 1 (largeur fixe)", "Mode 2 (égales)",
                            "Mode 2, sélection 3", "Mode 2 sans zone"};
    const TColor couleurs[] = {HtmlColor(0x3273B5), HtmlColor(0xDC001E), HtmlColor(0x0A9B6A), HtmlColor(0xF39C12)};
    for (int32_t l = 0; l < 5; ++l) {
        P.Libelle(8, y + 2, QString::fromUtf8(lignes[l]));
        auto* b = P.Creer<TDrawZoneRects>();
        // Row 0 has four zones, rows 1 to 3 have twelve, and row 4 has none to show an empty bar.
        const int32_t n = l == 4 ? 0 : (l == 0 ? 4 : 12);
        for (int32_t i = 0; i < n; ++i) {
            TDrawZoneRects::TZoneRect z;
            // The proportional row gets the growing values 1, 2, 3, 4, a total of 10; in the other
            // rows each zone counts for 1.
            z.FValue = l == 0 ? double(i + 1) : 1;
            z.FColor = couleurs[i % 4];
            z.FNumeroAffiche = i + 1;
            if (l == 1 && i == 2) z.FCaption = QStringLiteral("A");
            if (l == 1 && i == 5) z.FOrnaFont = TypeInfoChar::CreateBasic(C_icon_star, clNone, TypeOrnaFontState::efsNormal,
                                                                         TypeOrnaFontRatio::rNormal);
            // The index is one less than the number shown: indexes 4, 7 and 9 are the zones
            // numbered 5, 8 and 10.
            if (l >= 2 && i == 4) z.FStates.Inclure(TZoneState::zsFerie);
            if (l >= 2 && i == 7) z.FStates.Inclure(TZoneState::zsDisabled);
            if (l >= 2 && i == 9) z.FStates.Inclure(TZoneState::zsInvisible);
            if (l == 2 && (i == 1 || i == 2)) z.FStates.Inclure(TZoneState::zsSelected);
            b->Zones().append(z);
        }
        // Row and mode agree up to 2; rows 3 and 4 are further cases of mode 2.
        b->SetMode(l >= 2 ? 2 : uint8_t(l));
        b->SetAvecNumeros(true);
        b->SetRecalculerTextes(true);
        b->SetTexteLargeur(QStringLiteral("000"));
        if (l >= 2) b->SetCouleursMode2(HtmlColor(0x3273B5), HtmlColor(0x0A9B6A), CouleurGrise());
        if (l == 3) {
            b->SetModeSelection(3);
            // Replaces the colours set just above, with the first two now equal.
            b->SetCouleursMode2(HtmlColor(0x3273B5), HtmlColor(0x3273B5), CouleurGrise());
        }
        P.Placer(b, Bounds(Col0, y, l == 1 ? 420 : 360, 0));
        if (l == 3) {
            // A press on the second zone, then a drag to the sixth: the range takes its state.
            const TShiftState gauche{TShiftStateElement::ssLeft};
            // Read after Placer has drawn the bar, because the loop that built the zones gave them
            // no rectangle.
            const TRect a = b->Zones()[1].FRect, z = b->Zones()[5].FRect;
            b->MouseDown(gauche, a.Left + 2, a.Top + 2);
            b->MouseMove(gauche, z.Left + 2, z.Top + 2);
        }
        y += 26;
    }
    y += 6;
}

void Groupes(TPage& P, int32_t& y)
{
    TitreGalerie(P.C, 8, y, QStringLiteral("Groupes de boutons"));
    y += 22;
    const char* lignes[] = {"Mode 0 (un au plus)", "Mode 1 (un exactement)", "Mode 2 (indépendants)", "Survolé, inactif"};
    const TGroupButtonColor couleurs[] = {TGroupButtonColor::clrRed, TGroupButtonColor::clrOrange,
                                          TGroupButtonColor::clrGreen, TGroupButtonColor::clrBlue,
                                          TGroupButtonColor::clrGray};
    const char* jours[] = {"Lun", "Mar", "Mer", "Jeu", "Ven"};
    for (int32_t l = 0; l < 4; ++l) {
        P.Libelle(8, y + 2, QString::fromUtf8(lignes[l]));
        auto* g = P.Creer<TDrawGroupButtons>();
        // Caps the mode at 2: rows 0, 1, 2, 3 give modes 0, 1, 2, 2.
        g->SetModeSelection(uint8_t(std::min(l, 2)));
        for (int32_t i = 0; i < 5; ++i) {
            TDrawGroupButtons::TGroupButton b;
            b.FCaption = QString::fromUtf8(jours[i]);
            b.FActiveClr = couleurs[i];
            b.FEnabled = !(l == 3 && i == 4);
            // Mar is checked in row 0, Mer in row 1, all but Jeu in row 2 and Lun in row 3, so the
            // first two rows start out in keeping with their titles.
            b.FChecked = (l == 0 && i == 1) || (l == 1 && i == 2) || (l == 2 && i != 3) || (l == 3 && i == 0);
            b.FCompteurMulti = l == 2 && i == 2 ? 3 : 0;
            g->Boutons().append(b);
        }
        P.Placer(g, Bounds(Col0, y, 360, 0));
        if (l == 3) {
            const TRect r = g->Boutons()[2].FRect;
            // The empty shift state means that no mouse button is held, so this is a hover and not
            // a drag. The rectangle is read after Placer, once the group is drawn.
            g->MouseMove({}, r.Left + 3, r.Top + 3);
        }
        y += 26;
    }
}

}   // namespace

void PageControlesDessines(TCanvas& ACanvas)
{
    TPage page(ACanvas);
    TListeGalerie liste(ACanvas);
    int32_t y = 8;
    // Each section starts where the one before it stopped, so a change of height in one shifts all
    // those below.
    Boutons(page, y);
    Cases(page, y);
    Listes(page, y, liste);
    Zones(page, y);
    Groupes(page, y);
}

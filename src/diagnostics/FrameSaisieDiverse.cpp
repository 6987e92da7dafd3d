/*
 * Lets the user edit one value of a given kind in a small modal dialog. SaisirValeurPropriete
 * copies a property's value into a plain variable and hands its address to SaisirValeurTypee,
 * which puts a frame in a dialog, shows it and reads the result back. The frame holds one editor
 * of each sort and shows the one that suits the kind, or a check box for each name of a set.
 * Initialiser must run before LireValeur, because the kind, names, offset and set size it stores
 * decide how the editors are read. The caller's value changes only after OK and a successful read.
 */
#include "diagnostics/FrameSaisieDiverse.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/calendrier/VWEditDateCalendar.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/editions/VWEdit.h"
#include "CommunProduits/Affichage/editions/VWNumericEdit.h"
#include "CommunProduits/Affichage/forms/VWBoiteDeDialogue.h"
#include "CommunProduits/Affichage/forms/VWComCtrls.h"
#include "core/text/EncodageSetOf.h"

#include <QKeyEvent>
#include <QVBoxLayout>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace {

constexpr int32_t Marge = 3;   // around each editor and box
// With a margin of 3 on each side this makes 396, the width the frame is given in its constructor.
constexpr int32_t LargeurEditeurs = 390;

using TypeOctetsSet = std::array<uint8_t, 32>;

// Member m is bit m % 8 of byte m / 8, lowest bit first: member 10 is bit 2 of byte 1. DepuisSetOf
// and the check boxes use the same layout, so they must change together.
TypeSetOf VersSetOf(const TypeOctetsSet& AOctets)
{
    TypeSetOf s;
    for (int32_t m = 0; m < 256; ++m)
        if (AOctets[size_t(m / 8)] >> (m % 8) & 1) s.Inclure(uint8_t(m));
    return s;
}

TypeOctetsSet DepuisSetOf(const TypeSetOf& ASet)
{
    TypeOctetsSet o{};
    for (int32_t m = 0; m < 256; ++m)
        if (ASet.Contient(uint8_t(m))) o[size_t(m / 8)] |= uint8_t(1u << (m % 8));
    return o;
}

// Truncated toward zero and kept inside the type: a huge typed number never wraps round.
template <typename T>
T Tronquer(double AValeur)
{
    // NaN compares false with both limits below and would reach the final cast, which is undefined
    // for it.
    if (std::isnan(AValeur)) return 0;
    const double t = std::trunc(AValeur);
    // The limits are tested before the cast because converting an out-of-range double is
    // undefined. As int32_t, 3e9 gives 2147483647 and -2.7 gives -2; as uint32_t, -2.7 gives 0.
    if (t <= double(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
    if (t >= double(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
    return T(t);
}

// Qt reports the main key as Key_Return and the keypad's as Key_Enter, so both are tested.
bool EstEntree(int AKey) { return AKey == Qt::Key_Return || AKey == Qt::Key_Enter; }

} // namespace

// Creates the four editors once, stacked in one column; Initialiser then hides them all and shows
// what it needs. The outer frame never scrolls: only the inner box may, and only vertically.
TFrameDeSaisieDiverse::TFrameDeSaisieDiverse(QWidget* AOwner) : TVWSkinFrame(AOwner)
{
    setObjectName(QStringLiteral("FrameDeSaisieDiverse"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    resize(396, 96);
    auto* fond = new QVBoxLayout(Contenu());
    fond->setContentsMargins(0, 0, 0, 0);
    FPanelScrollBox = new TVWSkinPanel(Contenu());
    FPanelScrollBox->setObjectName(QStringLiteral("PanelScrollBox"));
    fond->addWidget(FPanelScrollBox);
    auto* dansPanneau = new QVBoxLayout(FPanelScrollBox);
    dansPanneau->setContentsMargins(0, 0, 0, 0);
    FScrollBoxSaisie = new TVWScrollBox(FPanelScrollBox);
    FScrollBoxSaisie->setObjectName(QStringLiteral("ScrollBoxSaisie"));
    FScrollBoxSaisie->setWidgetResizable(true);
    FScrollBoxSaisie->setFrameShape(QFrame::NoFrame);
    FScrollBoxSaisie->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dansPanneau->addWidget(FScrollBoxSaisie);
    FContenuSaisie = new QWidget;
    auto* colonne = new QVBoxLayout(FContenuSaisie);
    colonne->setContentsMargins(Marge, Marge, Marge, Marge);
    colonne->setSpacing(2 * Marge);
    colonne->setAlignment(Qt::AlignTop);
    FComboSaisie = new TVWComboBox(FContenuSaisie);
    FComboSaisie->setObjectName(QStringLiteral("ComboSaisie"));
    FEditChaine = new TVWEdit(FContenuSaisie);
    FEditChaine->setObjectName(QStringLiteral("EditChaine"));
    FEditNumerique = new TVWNumericEdit(FContenuSaisie);
    FEditNumerique->setObjectName(QStringLiteral("EditNumerique"));
    FEditNumerique->SetDecimal(14);
    FEditNumerique->SupportUpDownKeys = false;
    FEditNumerique->Increment = 1;
    FEditNumerique->LargeIncrement = 10;
    FEditDate = new TVWEditDateCalendar(FContenuSaisie);
    FEditDate->setObjectName(QStringLiteral("EditDate"));
    for (QWidget* w : {static_cast<QWidget*>(FComboSaisie), static_cast<QWidget*>(FEditChaine),
                       static_cast<QWidget*>(FEditNumerique), static_cast<QWidget*>(FEditDate)}) {
        w->setMinimumWidth(LargeurEditeurs);
        colonne->addWidget(w);
    }
    // Only the two typed editors are filtered for Enter; the combo box and the date editor keep
    // their own handling of keys.
    FEditChaine->installEventFilter(this);
    FEditNumerique->installEventFilter(this);
    // The scroll box takes ownership of the content widget, which was created without a parent.
    // The layout is in place before this call, as QScrollArea requires for the widget to show
    // properly.
    FScrollBoxSaisie->setWidget(FContenuSaisie);
}

TFrameDeSaisieDiverse::~TFrameDeSaisieDiverse() = default;

// Deleting a box at once also takes it out of its parent and its layout, so no old box is left in
// the column when new ones are added.
void TFrameDeSaisieDiverse::ViderCases()
{
    for (TVWCheckBox* c : FCasesACocher) delete c;
    FCasesACocher.clear();
}

// AValeur has no type of its own: it must point to the variable that AType implies, such as
// int32_t for Entier, QString for Chaine, or at least ATailleSet bytes (32 at most) for Set.
void TFrameDeSaisieDiverse::Initialiser(uint8_t AType, const void* AValeur, const TypeListe<QString>& ANoms,
                                        int32_t ADecalage, int32_t ATailleSet)
{
    FType = AType;
    FNoms = ANoms;
    FDecalage = ADecalage;
    FTailleSet = ATailleSet;
    FEditeurAffiche = nullptr;
    // Also hides the check boxes left by an earlier call, which are deleted only when a new set
    // with names is loaded.
    for (QWidget* w : FContenuSaisie->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->hide();
    auto montrer = [this](QWidget* AEditeur) {
        AEditeur->show();
        FEditeurAffiche = AEditeur;
    };
    switch (AType) {
    case GenreSaisie::Entier:
    case GenreSaisie::Cardinal: {
        const bool signe = AType == GenreSaisie::Entier;
        // 64 bits hold the full range of both kinds, and the subtraction of the offset below can't
        // overflow.
        int64_t v = 0;
        if (signe) v = *static_cast<const int32_t*>(AValeur);
        else v = *static_cast<const uint32_t*>(AValeur);
        if (AvecNoms()) {
            FComboSaisie->clear();
            for (int32_t i = 0; i < FNoms.Count(); ++i) FComboSaisie->addItem(FNoms[i]);
            // the offset names the first value of a signed kind only
            const int64_t position = signe ? v - ADecalage : v;
            // With an offset of 1, the value 3 selects entry 2, and LireValeur gives back 2 + 1 =
            // 3. A value outside the names selects nothing, and LireValeur then fails until an
            // entry is chosen.
            FComboSaisie->setCurrentIndex(position >= 0 && position < FNoms.Count() ? int(position) : -1);
            montrer(FComboSaisie);
        } else {
            FEditNumerique->SetValueType(TypeValueType::vtInteger);
            FEditNumerique->SetValue(double(v));
            montrer(FEditNumerique);
        }
        break;
    }
    case GenreSaisie::Int64:
        // Edited as text, because the numeric editor works in double, which holds whole numbers
        // exactly only up to 2^53.
        FEditChaine->setText(QString::number(*static_cast<const int64_t*>(AValeur)));
        montrer(FEditChaine);
        break;
    case GenreSaisie::Reel:
        FEditNumerique->SetValueType(TypeValueType::vtFloat);
        FEditNumerique->SetValue(*static_cast<const double*>(AValeur));
        montrer(FEditNumerique);
        break;
    case GenreSaisie::Chaine:
        FEditChaine->setText(*static_cast<const QString*>(AValeur));
        montrer(FEditChaine);
        break;
    case GenreSaisie::Set: {
        TypeOctetsSet octets{};
        // A set shorter than 32 bytes leaves the remaining members out; a negative size copies
        // nothing and a larger one is cut at 32.
        std::memcpy(octets.data(), AValeur, size_t(std::clamp(ATailleSet, 0, 32)));
        if (AvecNoms()) {
            ViderCases();
            auto* colonne = static_cast<QVBoxLayout*>(FContenuSaisie->layout());
            for (int32_t i = 0; i < FNoms.Count(); ++i) {
                auto* c = new TVWCheckBox(FContenuSaisie);
                c->SetCaption(FNoms[i]);
                // The remainder keeps the sign in C++, so a negative one is brought back into
                // 0..255: box 0 with offset -1 is member 255, and box 10 with offset 250 is member
                // 4.
                const int32_t membre = (i + ADecalage) % 256;
                const int32_t m = membre < 0 ? membre + 256 : membre;
                TVWCustomCheckBox::SetCheckedSansClick(c, octets[size_t(m / 8)] >> (m % 8) & 1);
                colonne->addWidget(c);
                c->show();
                FCasesACocher.append(c);
            }
        } else {
            QString texte;
            TEncodageSetOf::EncoderSetOfEnCHaine(texte, VersSetOf(octets));
            FEditChaine->setText(texte);
            montrer(FEditChaine);
        }
        break;
    }
    case GenreSaisie::Date:
        FEditDate->SetDateSansEvenement(*static_cast<const TDateTime*>(AValeur));
        FEditDate->show();
        break;
    default:
        break;
    }
    // Content taller than HauteurMax scrolls inside the inner box. The height is fixed here so
    // that the dialog can size itself around the frame afterwards.
    const int32_t hauteur = std::min(HauteurMax, HauteurContenu());
    setFixedHeight(hauteur);
    resize(width(), hauteur);
}

int32_t TFrameDeSaisieDiverse::HauteurContenu() const
{
    if (FType > GenreSaisie::Date) return 0;
    int32_t h = 0;
    // Each box counts with a margin above and below, plus one margin for the whole: two boxes 20
    // high give 26 + 26 + 3 = 55.
    if (FType == GenreSaisie::Set && AvecNoms()) {
        for (const TVWCheckBox* c : FCasesACocher) h += Marge + c->sizeHint().height() + Marge;
        return h + Marge;
    }
    // Tests isHidden and not isVisible, because this runs before the dialog is shown, when a child
    // is not yet visible even after show().
    for (const QWidget* w : {static_cast<const QWidget*>(FComboSaisie), static_cast<const QWidget*>(FEditChaine),
                             static_cast<const QWidget*>(FEditNumerique), static_cast<const QWidget*>(FEditDate)})
        if (!w->isHidden()) h = Marge + w->sizeHint().height() + Marge;
    return h;
}

// Writes to AValeur only when it returns true, so a refused entry leaves the caller's variable as
// it was. AValeur must point to the type given to Initialiser.
bool TFrameDeSaisieDiverse::LireValeur(void* AValeur) const
{
    switch (FType) {
    case GenreSaisie::Entier:
        if (AvecNoms()) {
            // The sum is done in 64 bits so that index plus offset can't overflow before the range
            // test. An index of -1 means that nothing is selected.
            const int64_t v = int64_t(FComboSaisie->currentIndex()) + FDecalage;
            if (FComboSaisie->currentIndex() < 0 || v < 0 || v > std::numeric_limits<int32_t>::max()) return false;
            *static_cast<int32_t*>(AValeur) = int32_t(v);
        } else {
            *static_cast<int32_t*>(AValeur) = Tronquer<int32_t>(FEditNumerique->GetValue());
        }
        return true;
    case GenreSaisie::Cardinal:
        if (AvecNoms()) {
            // The index is the value itself: Initialiser doesn't apply the offset to this kind
            // either.
            if (FComboSaisie->currentIndex() < 0) return false;
            *static_cast<uint32_t*>(AValeur) = uint32_t(FComboSaisie->currentIndex());
        } else {
            *static_cast<uint32_t*>(AValeur) = Tronquer<uint32_t>(FEditNumerique->GetValue());
        }
        return true;
    case GenreSaisie::Int64: {
        bool ok = false;
        // Text that is empty, not a whole number or beyond 64 bits clears ok, and the entry is
        // refused.
        const qlonglong v = FEditChaine->text().toLongLong(&ok);
        if (!ok) return false;
        *static_cast<int64_t*>(AValeur) = v;
        return true;
    }
    case GenreSaisie::Reel:
        *static_cast<double*>(AValeur) = FEditNumerique->GetValue();
        return true;
    case GenreSaisie::Chaine:
        *static_cast<QString*>(AValeur) = FEditChaine->text();
        return true;
    case GenreSaisie::Set: {
        if (FTailleSet < 1) return false;
        // Starts from an empty set, so the result holds only the members whose boxes are checked,
        // whatever the value held before.
        TypeOctetsSet octets{};
        if (AvecNoms()) {
            for (qsizetype i = 0; i < FCasesACocher.size(); ++i) {
                if (!FCasesACocher[i]->Checked()) continue;
                // Same mapping from box to member as in Initialiser; both must agree, or a box
                // would set another member than the one it showed.
                const int32_t membre = (int32_t(i) + FDecalage) % 256;
                const int32_t m = membre < 0 ? membre + 256 : membre;
                octets[size_t(m / 8)] |= uint8_t(1u << (m % 8));
            }
        } else {
            TypeSetOf s;
            if (!TEncodageSetOf::DecoderChaineEnSetOf(FEditChaine->text(), s)) return false;
            octets = DepuisSetOf(s);
        }
        // Only the caller's own bytes are written: with a size of 1, members 8 and above are
        // dropped.
        std::memcpy(AValeur, octets.data(), size_t(std::min(FTailleSet, 32)));
        return true;
    }
    case GenreSaisie::Date:
        *static_cast<TDateTime*>(AValeur) = FEditDate->Date();
        return true;
    default:
        return false;
    }
}

void TFrameDeSaisieDiverse::showEvent(QShowEvent* AEvenement)
{
    inherited::showEvent(AEvenement);
    // Focus is given here and not in Initialiser, where the editor is not on screen yet. A set
    // shown as check boxes has no single editor, so FEditeurAffiche is null and the focus is left
    // alone.
    if (FEditeurAffiche && FEditeurAffiche->isVisible()) FocusControleSiPossible(FEditeurAffiche);
}

// Both the press and the release of Enter are consumed, and the focus moves on the release. Moving
// it on the press would send the release to the OK button. The user confirms with a second Enter.
bool TFrameDeSaisieDiverse::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    if ((AObjet == FEditChaine || AObjet == FEditNumerique)
        && (AEvenement->type() == QEvent::KeyPress || AEvenement->type() == QEvent::KeyRelease)
        && EstEntree(static_cast<QKeyEvent*>(AEvenement)->key())) {
        // Enter only leads to OK: the dialog's default button must not take it as a confirmation
        if (AEvenement->type() == QEvent::KeyRelease) EditKeyDown(static_cast<QWidget*>(AObjet));
        return true;
    }
    return inherited::eventFilter(AObjet, AEvenement);
}

void TFrameDeSaisieDiverse::EditKeyDown(QWidget* AEditeur)
{
    try {
        TVWCustomBoiteDeDialogue* dialogue = TVWCustomBoiteDeDialogue::GetBoiteDeDialogueParente(AEditeur);
        // The frame can be used outside such a dialog; Enter then does nothing.
        if (!dialogue) return;
        QWidget* cible = dialogue->Bouton(TVWBDBouton::VWBOK);
        // Without an OK button, the focus goes to the panel that holds the buttons.
        if (!cible) cible = dialogue->PanneauBoutons();
        if (cible && cible->isEnabled() && cible->isVisible()) cible->setFocus(Qt::OtherFocusReason);
    } catch (...) {
    }
}

bool SaisirValeurTypee(void* AValeur, const QString& ATitre, QWidget* AControleCentrage, uint8_t AType,
                       const TypeListe<QString>& ANoms, int32_t ADecalage, int32_t ATailleSet)
{
    auto* cadre = new TFrameDeSaisieDiverse;
    std::unique_ptr<TVWBoiteDeDialogueGenerale> dialogue;
    try {
        dialogue.reset(CreerFiche<TVWBoiteDeDialogueGenerale>(
            nullptr, TVWBDBoutons{TVWBDBouton::VWBCancel, TVWBDBouton::VWBOK}, ATitre, cadre));
    } catch (...) {
        // The frame was created before the dialog, so it is freed here when the dialog can't be
        // built.
        delete cadre;
        throw;
    }
    dialogue->setObjectName(QStringLiteral("DialogueSaisieDiverse"));
    cadre->Initialiser(AType, AValeur, ANoms, ADecalage, ATailleSet);
    // Comes after Initialiser, which fixes the frame's height, and before the centring below,
    // which needs the dialog's final size.
    dialogue->CalculerTaille(false);
    if (AControleCentrage) {
        dialogue->SetPosition(TPosition::poDesigned);
        // a window's place is on the screen already; a control's is read there
        const QRect zone = AControleCentrage->isWindow()
                               ? AControleCentrage->frameGeometry()
                               : QRect(AControleCentrage->mapToGlobal(QPoint(0, 0)), AControleCentrage->size());
        // Half of the spare room goes on each side: a zone starting at 100 and 800 wide places a
        // dialog 400 wide at 300. A zone smaller than the dialog gives a negative half, and the
        // dialog stays centred over it.
        dialogue->move(zone.left() + (zone.width() - dialogue->width()) / 2,
                       zone.top() + (zone.height() - dialogue->height()) / 2);
    }
    dialogue->Afficher(true);
    // The frame is read while the dialog still exists. After Cancel, LireValeur is not called at
    // all; after OK, an entry it can't read also gives false.
    return dialogue->ModalResultBouton() == TVWBDBouton::VWBOK && cadre->LireValeur(AValeur);
}

// Each kind is edited in a local variable, and AValeur is assigned only on success. The
// GenreSaisie passed must match the type of that local, since only its address is handed on.
bool SaisirValeurPropriete(TProprietes::TypeValeurProp& AValeur, const QString& ATitre, QWidget* AControleCentrage,
                           const TypeListe<QString>& ANoms, int32_t ADecalage)
{
    using T = TProprietes::TypeTypeProp;
    switch (AValeur.TypeProp) {
    case T::tvInteger: {
        int32_t v = AValeur.VersInteger();
        if (!SaisirValeurTypee(&v, ATitre, AControleCentrage, GenreSaisie::Entier, ANoms, ADecalage, 0)) return false;
        AValeur = TProprietes::TypeValeurProp(v);
        return true;
    }
    case T::tvCardinal: {
        uint32_t v = AValeur.VersCardinal();
        if (!SaisirValeurTypee(&v, ATitre, AControleCentrage, GenreSaisie::Cardinal, ANoms, ADecalage, 0)) return false;
        AValeur = TProprietes::TypeValeurProp(v);
        return true;
    }
    case T::tvInt64: {
        int64_t v = AValeur.VersInt64();
        if (!SaisirValeurTypee(&v, ATitre, AControleCentrage, GenreSaisie::Int64, ANoms, ADecalage, 0)) return false;
        AValeur = TProprietes::TypeValeurProp(v);
        return true;
    }
    case T::tvDouble: {
        double v = AValeur.VDouble;
        if (!SaisirValeurTypee(&v, ATitre, AControleCentrage, GenreSaisie::Reel, ANoms, ADecalage, 0)) return false;
        AValeur = TProprietes::TypeValeurProp(v);
        return true;
    }
    case T::tvString: {
        QString v = AValeur.VersString();
        if (!SaisirValeurTypee(&v, ATitre, AControleCentrage, GenreSaisie::Chaine, ANoms, ADecalage, 0)) return false;
        AValeur = TProprietes::TypeValeurProp(v);
        return true;
    }
    case T::tvSet: {
        TProprietes::TypeByteSet v = AValeur.VSet;
        // The size of 32 covers all 256 possible members, so no part of the set is cut off when it
        // is read back.
        if (!SaisirValeurTypee(v.data(), ATitre, AControleCentrage, GenreSaisie::Set, ANoms, ADecalage, 32)) return false;
        AValeur.VSet = v;
        return true;
    }
    case T::tvTDateTime: {
        TDateTime v = AValeur.VTDateTime;
        if (!SaisirValeurTypee(&v, ATitre, AControleCentrage, GenreSaisie::Date, ANoms, ADecalage, 0)) return false;
        AValeur = TProprietes::TypeValeurProp::CreateTDateTime(v);
        return true;
    }
    // A property of any other kind returns false without opening a dialog.
    default:
        return false;
    }
}

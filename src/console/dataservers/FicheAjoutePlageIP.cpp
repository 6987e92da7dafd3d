/*
 * Lets the user enter IPv4 or IPv6 addresses either as a block, by first address and prefix
 * length, or as a range, by its two ends. Each mode has its own panel and its own state, and the
 * checked radio button decides which one counts. A typed address is parsed, written back in normal
 * form, and then refreshes the prefix list or the blocks that make up the range. A caller may
 * preload a block before running the dialog, and calls AjouterResultat after it is accepted; until
 * then the caller's ranges are untouched.
 */
#include "console/dataservers/FicheAjoutePlageIP.h"

#include "CommunProduits/Affichage/boutons/VWRadioCheck.h"
#include "CommunProduits/Affichage/boutons/VWStdCtrls.h"
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/dialogues/VWListBox.h"
#include "CommunProduits/Affichage/drawing/Canvas.h"
#include "CommunProduits/Affichage/drawing/JeuxCouleurs.h"
#include "CommunProduits/Affichage/drawing/MessageSimple.h"
#include "CommunProduits/Affichage/forms/VWGroupBox.h"
#include "CommunProduits/Affichage/libelles/VWLabel.h"
#include "CommunProduits/Affichage/listsupport/EditeursEnPlace.h"
#include "console/dataservers/EditionBlocsIp.h"
#include "core/Format.h"
#include "core/ResourceString.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <bit>

VW_RESOURCESTRING(SSaisieAdressesIP, "Saisie des adresses IP");
VW_RESOURCESTRING(SValiderAdressesIP, "Valider");
VW_RESOURCESTRING(SAnnulerAdressesIP, "Annuler");
VW_RESOURCESTRING(SPremiereAdresseBloc, "Première adresse IP du bloc");
VW_RESOURCESTRING(SMasqueAdressesIP, "Masque");
VW_RESOURCESTRING(SParBloc, "Par bloc");
VW_RESOURCESTRING(SParPlage, "Par plage");
VW_RESOURCESTRING(SPremiereAdressePlage, "Première adresse IP de la plage");
VW_RESOURCESTRING(SDerniereAdressePlage, "Dernière adresse IP de la plage");
VW_RESOURCESTRING(SPlageConvertieEnBlocs, "Plage d'adresses IP convertie en blocs");
VW_RESOURCESTRING(SSaisirBlocAdresses, "Saisir un bloc d'adresses IP :");
VW_RESOURCESTRING(SSaisirPlageAdresses, "Saisir une plage d'adresses IP :");
VW_RESOURCESTRING(SBulleAdresseBloc, "Saisir la première adresse du bloc");
VW_RESOURCESTRING(SBulleMasque, "Saisir le masque de sous réseau");
VW_RESOURCESTRING(SBulleDebutPlage, "Saisir la première adresse de la plage");
VW_RESOURCESTRING(SBulleFinPlage, "Saisir la dernière adresse de la plage");
VW_RESOURCESTRING(SToutesLesAdresses, "(Toutes les adresses)");
VW_RESOURCESTRING(SAdresseClasseA, "(Adresse classe A)");
VW_RESOURCESTRING(SAdresseClasseB, "(Adresse classe B)");
VW_RESOURCESTRING(SAdresseClasseC, "(Adresse classe C)");
VW_RESOURCESTRING(SCetteAdresseSeulement, "(Cette adresse seulement)");
VW_RESOURCESTRING(SAdresseInvalide, "Adresse invalide");
VW_RESOURCESTRING(SUniquementAdresseIP, "Uniquement l'adresse IP %s");
// The numbered placeholders tie each argument to its place, so a translation may put the last
// address before the first.
VW_RESOURCESTRING(SAdressesIPDeA, "Adresses IP de %0:s à %1:s");

namespace {

// Room for a full IPv6 address: eight groups of four digits and seven colons make 39 characters.
constexpr int32_t LongueurMaxAdresse = 39;
constexpr int32_t XColonne1 = 5;
// The full form shows every group: the hints are read, not typed.
constexpr int32_t FormeComplete = 0;
constexpr int32_t FormeCompressee = 2;

// The 1-based position, from the most significant bit, of the least significant 1 bit (0 for the
// all-zero address): the prefix lengths from there to the full length are those of the blocks
// that the address starts.
template <size_t N>
int32_t LongueurPrefixeMin(const std::array<uint8_t, N>& AIp)
{
    for (size_t i = N; i-- > 0;)
        if (AIp[i] != 0) return int32_t(8 * i + 8) - std::countr_zero(AIp[i]);
    return 0;
}

QString TexteIpv4(const TypeIpv4& AIp)
{
    return AdresseIpv4EnChaine(Ipv4EnValeur(AIp));
}

void Italique(TVWLabel* ALabel)
{
    TFont f = ALabel->Font();
    f.Style.Inclure(TFontStyle::fsItalic);
    ALabel->SetFont(f);
}

bool EstClicGauche(QEvent* AEvenement)
{
    // The type is tested first because the cast is only valid for a mouse event.
    return AEvenement->type() == QEvent::MouseButtonRelease &&
           static_cast<QMouseEvent*>(AEvenement)->button() == Qt::LeftButton;
}

} // namespace

// Both formats are loaded here and kept, so one instance can serve a whole list of ranges.
TTextesIndicationPlage::TTextesIndicationPlage()
    : FUnique(LoadResString(SUniquementAdresseIP)), FPlage(LoadResString(SAdressesIPDeA))
{
}

QString TTextesIndicationPlage::Texte(const QString& ADebut, const QString& AFin) const
{
    // Two equal texts select the wording for a single address; the callers pass the same text
    // twice in that case.
    return ADebut == AFin ? Format(FUnique, ADebut) : Format(FPlage, ADebut, AFin);
}

QString TTextesIndicationPlage::Ipv4(const TypePlageIpv4& APlage) const
{
    const QString debut = TexteIpv4(APlage.Debut);
    // The last address is converted only when it differs from the first.
    return Texte(debut, APlage.Fin == APlage.Debut ? debut : TexteIpv4(APlage.Fin));
}

QString TTextesIndicationPlage::Ipv6(const TypePlageIpv6& APlage) const
{
    const QString debut = AdresseIpv6EnChaine(APlage.Debut, FormeComplete);
    return Texte(debut, APlage.Fin == APlage.Debut ? debut : AdresseIpv6EnChaine(APlage.Fin, FormeComplete));
}

// Builds the texts for one call, which suits a single label; a loop should keep one
// TTextesIndicationPlage instead.
QString TexteIndicationPlageIpv4(const TypePlageIpv4& APlage)
{
    return TTextesIndicationPlage().Ipv4(APlage);
}

QString TexteIndicationPlageIpv6(const TypePlageIpv6& APlage)
{
    return TTextesIndicationPlage().Ipv6(APlage);
}

// Creates every control, connects the handlers, and only then calls VWSkinFormCreate, which sets
// captions and the starting state on controls that must already exist.
TFicheAjoutePlageIP::TFicheAjoutePlageIP(QObject* AOwner) : TVWSkinForm(AOwner, 1)
{
    SetBorderWidth(1);
    SetPosition(TPosition::poMainFormCenter);
    SetMaximiser(false);
    auto* colonne = new QVBoxLayout(Contenu());
    colonne->setContentsMargins(8, 8, 8, 8);
    colonne->setSpacing(6);

    FVWSkinPanel1 = new TVWSkinPanel(Contenu());
    auto* radios = new QHBoxLayout(FVWSkinPanel1);
    radios->setContentsMargins(4, 4, 4, 4);
    radios->setSpacing(5);
    FirdbtnConfigMasque = new TVWRadioButton(FVWSkinPanel1);
    FirdbtnConfigPlage = new TVWRadioButton(FVWSkinPanel1);
    radios->addWidget(FirdbtnConfigMasque);
    radios->addWidget(FirdbtnConfigPlage);
    radios->addStretch(1);
    colonne->addWidget(FVWSkinPanel1);

    FVWGroupBox1 = new TVWGroupBox(Contenu());
    auto* groupe = new QVBoxLayout(FVWGroupBox1);
    groupe->setContentsMargins(6, 6, 6, 6);
    colonne->addWidget(FVWGroupBox1, 1);

    auto ligne = [](QGridLayout* AGrille, int32_t ARang, QWidget* ALibelle, QWidget* AControle) {
        AGrille->addWidget(ALibelle, ARang, 0);
        AGrille->addWidget(AControle, ARang, 1);
    };
    FpnlConfigMasque = new QWidget(FVWGroupBox1);
    auto* masque = new QGridLayout(FpnlConfigMasque);
    masque->setContentsMargins(0, 0, 0, 0);
    masque->setVerticalSpacing(8);
    FlblInformationsBloc = new TVWLabel(FpnlConfigMasque);
    masque->addWidget(FlblInformationsBloc, 0, 0, 1, 2);
    FlblAdresseDebut = new TVWLabel(FpnlConfigMasque);
    FVWPanelEditIPDebut = new TVWPanelEdit(FpnlConfigMasque);
    ligne(masque, 1, FlblAdresseDebut, FVWPanelEditIPDebut);
    FlblMasque = new TVWLabel(FpnlConfigMasque);
    FicmbxMasque = new TVWComboBox(FpnlConfigMasque);
    // Drawn by the form because an IPv4 entry packs up to three columns into one text.
    FicmbxMasque->SetStyle(TComboBoxStyle::csOwnerDrawFixed);
    ligne(masque, 2, FlblMasque, FicmbxMasque);
    FlblIndicationPlageAutorisee = new TVWLabel(FpnlConfigMasque);
    FlblIndicationPlageAutorisee->SetWordWrap(true);
    masque->addWidget(FlblIndicationPlageAutorisee, 3, 0, 1, 2);
    masque->setColumnStretch(1, 1);
    masque->setRowStretch(4, 1);
    groupe->addWidget(FpnlConfigMasque);

    FpnlConfigPlage = new QWidget(FVWGroupBox1);
    auto* plage = new QGridLayout(FpnlConfigPlage);
    plage->setContentsMargins(0, 0, 0, 0);
    plage->setVerticalSpacing(8);
    FlblInformationsPlage = new TVWLabel(FpnlConfigPlage);
    plage->addWidget(FlblInformationsPlage, 0, 0, 1, 2);
    FlblPlageDebut = new TVWLabel(FpnlConfigPlage);
    FVWPanelEditPlageDebut = new TVWPanelEdit(FpnlConfigPlage);
    ligne(plage, 1, FlblPlageDebut, FVWPanelEditPlageDebut);
    FlblPlageFin = new TVWLabel(FpnlConfigPlage);
    FVWPanelEditPlageFin = new TVWPanelEdit(FpnlConfigPlage);
    ligne(plage, 2, FlblPlageFin, FVWPanelEditPlageFin);
    FlblPlagesAutorisees = new TVWLabel(FpnlConfigPlage);
    plage->addWidget(FlblPlagesAutorisees, 3, 0, 1, 2);
    FilstbxMasquesAAjouter = new TVWListBox(FpnlConfigPlage);
    plage->addWidget(FilstbxMasquesAAjouter, 4, 0, 1, 2);
    plage->setColumnStretch(1, 1);
    plage->setRowStretch(4, 1);
    groupe->addWidget(FpnlConfigPlage);

    auto* boutons = new QHBoxLayout;
    boutons->addStretch(1);
    FbtnAnnuler = new TVWButton(Contenu());
    FbtnAnnuler->setFixedSize(75, 22);
    FbtnOk = new TVWButton(Contenu());
    FbtnOk->setFixedSize(75, 22);
    FbtnOk->setDefault(true);
    boutons->addWidget(FbtnAnnuler);
    boutons->addWidget(FbtnOk);
    colonne->addLayout(boutons);

    FbtnOk->OnClick = Methode<&TFicheAjoutePlageIP::btnOkClick>(this);
    FbtnAnnuler->OnClick = Methode<&TFicheAjoutePlageIP::btnAnnulerClick>(this);
    // The three address panels are served through eventFilter, which recognises them by pointer;
    // another panel would need both this call and a branch there.
    FVWPanelEditIPDebut->installEventFilter(this);
    FVWPanelEditPlageDebut->installEventFilter(this);
    FVWPanelEditPlageFin->installEventFilter(this);
    FirdbtnConfigMasque->OnClick = Methode<&TFicheAjoutePlageIP::RadioConfigClick>(this);
    FirdbtnConfigPlage->OnClick = Methode<&TFicheAjoutePlageIP::RadioConfigClick>(this);
    FicmbxMasque->OnCalcItemWidth = TVWCalcItemWidth::De<&TFicheAjoutePlageIP::icmbxMasqueCalcItemWidth>(this);
    FicmbxMasque->OnComboBoxDrawItem = TVWDrawItem::De<&TFicheAjoutePlageIP::icmbxMasqueComboBoxDrawItem>(this);
    FicmbxMasque->OnClosedBoxDrawItem = TVWDrawItem::De<&TFicheAjoutePlageIP::icmbxMasqueClosedBoxDrawItem>(this);
    // The activated signal comes only from a choice made by the user, so code that selects an
    // entry must call ActualiserBloc itself.
    QObject::connect(FicmbxMasque, &QComboBox::activated, FicmbxMasque, [this] { icmbxMasqueSelect(); });
    VWSkinFormCreate();
    resize(430, 330);
}

void TFicheAjoutePlageIP::VWSkinFormCreate()
{
    // The address made only of 1 bits, cut to i bits, is the mask for prefix i: 24 gives
    // 255.255.255.0. Entry i of each table belongs to prefix length i, and RemplirMasques relies
    // on that.
    const TypeBlocIpv4 tout = CreerBlocIpv4(TypeIpv4{255, 255, 255, 255}, 32);
    for (int32_t i = 0; i <= 32; ++i)
        MasquesIpv4[size_t(i)] = u'/' + QString::number(i) + u';' + TexteIpv4(CreerBlocIpv4(tout.Plage.Debut, i).Plage.Debut);
    // Five prefix lengths get a third field, so an IPv4 entry has two or three parts separated by
    // semicolons.
    MasquesIpv4[0] += u';' + LoadResString(SToutesLesAdresses);
    MasquesIpv4[8] += u';' + LoadResString(SAdresseClasseA);
    MasquesIpv4[16] += u';' + LoadResString(SAdresseClasseB);
    MasquesIpv4[24] += u';' + LoadResString(SAdresseClasseC);
    MasquesIpv4[32] += u';' + LoadResString(SCetteAdresseSeulement);
    // IPv6 entries hold the prefix length alone, which is why the drawing code does not split
    // them.
    for (int32_t i = 0; i <= 128; ++i) MasquesIpv6[size_t(i)] = u'/' + QString::number(i);

    setWindowTitle(LoadResString(SSaisieAdressesIP));
    FbtnOk->SetCaption(LoadResString(SValiderAdressesIP));
    FbtnAnnuler->SetCaption(LoadResString(SAnnulerAdressesIP));
    FlblAdresseDebut->SetCaption(LoadResString(SPremiereAdresseBloc));
    FlblMasque->SetCaption(LoadResString(SMasqueAdressesIP));
    FirdbtnConfigMasque->SetCaption(LoadResString(SParBloc));
    FirdbtnConfigPlage->SetCaption(LoadResString(SParPlage));
    FlblPlageDebut->SetCaption(LoadResString(SPremiereAdressePlage));
    FlblPlageFin->SetCaption(LoadResString(SDerniereAdressePlage));
    FlblPlagesAutorisees->SetCaption(LoadResString(SPlageConvertieEnBlocs));
    FlblInformationsBloc->SetCaption(LoadResString(SSaisirBlocAdresses));
    FlblInformationsPlage->SetCaption(LoadResString(SSaisirPlageAdresses));

    FVWPanelEditIPDebut->setToolTip(LoadResString(SBulleAdresseBloc));
    FVWPanelEditPlageDebut->setToolTip(LoadResString(SBulleDebutPlage));
    // shown once their control is enabled
    FicmbxMasque->SetHint(QString());
    FVWPanelEditPlageFin->setToolTip(QString());

    for (TVWLabel* l : {FlblAdresseDebut, FlblMasque, FlblPlageDebut, FlblPlageFin}) Italique(l);
    // Nothing can be derived before an address is known, so the results stay hidden and the mask
    // and the end of the range stay disabled. RemplirMasques and ActualiserBlocsPlage lift this.
    FlblIndicationPlageAutorisee->hide();
    FilstbxMasquesAAjouter->hide();
    FlblPlagesAutorisees->hide();
    FicmbxMasque->setEnabled(false);
    FVWPanelEditPlageFin->setEnabled(false);
    FirdbtnConfigMasque->SetChecked(true);
}

bool TFicheAjoutePlageIP::eventFilter(QObject* AObjet, QEvent* AEvenement)
{
    auto* panneau = qobject_cast<QWidget*>(AObjet);
    // Only the release of the left button over an enabled panel opens an entry. The end of the
    // range is disabled until a first address exists, so a click there falls through to the base
    // class.
    if (panneau && panneau->isEnabled() && EstClicGauche(AEvenement)) {
        if (AObjet == FVWPanelEditIPDebut) VWPanelEditIPDebutClick(FVWPanelEditIPDebut);
        else if (AObjet == FVWPanelEditPlageDebut || AObjet == FVWPanelEditPlageFin) VWPanelEditPlageClick(AObjet);
        // The click is consumed here, so the panel does not handle it as well.
        return true;
    }
    return inherited::eventFilter(AObjet, AEvenement);
}

void TFicheAjoutePlageIP::btnOkClick(QObject*)
{
    done(mrOk);
}

void TFicheAjoutePlageIP::btnAnnulerClick(QObject*)
{
    done(mrCancel);
}

void TFicheAjoutePlageIP::ChoisirModePlage(bool APlage)
{
    (APlage ? FirdbtnConfigPlage : FirdbtnConfigMasque)->SetChecked(true);
}

void TFicheAjoutePlageIP::RadioConfigClick(QObject*)
{
    // Validation is withdrawn on a change of mode, as the other panel may hold no address yet; in
    // range mode ActualiserBlocsPlage allows it again when a range is known.
    FbtnOk->setEnabled(false);
    const bool plage = FirdbtnConfigPlage->Checked();
    FpnlConfigMasque->setVisible(!plage);
    FpnlConfigPlage->setVisible(plage);
    if (plage) ActualiserBlocsPlage();
}

void TFicheAjoutePlageIP::VWPanelEditIPDebutClick(QObject*)
{
    TypeToucheDeValidation touche = TypeToucheDeValidation::tvAucune;
    // The entry opens on the address now shown, and when it returns false the block stays as it
    // was. The key that ended it is received but not used.
    QString texte = FVWPanelEditIPDebut->Caption();
    if (SaisirChaineSurControle(FVWPanelEditIPDebut, LongueurMaxAdresse, true, false, &ValiderParEntreeOuTab, touche, texte))
        SaisirAdresseBloc(texte);
}

// The family must be set before RemplirMasques, which picks its table and address length from it.
// A new address starts as a block of one, /32 or /128, and the list then offers the wider blocks
// it can begin. A text that is no address changes neither the panel nor the block.
void TFicheAjoutePlageIP::SaisirAdresseBloc(const QString& ATexte)
{
    TypeIpv4 ipv4{};
    TypeIpv6 ipv6{};
    if (TryChaineEnAdresseIpv4(ATexte, ipv4)) {
        FGenreBloc = GenreIpv4;
        FVWPanelEditIPDebut->SetCaption(TexteIpv4(ipv4));
        FBlocIpv4 = CreerBlocIpv4(ipv4, 32);
        RemplirMasques(32, LongueurPrefixeMin(ipv4));
    } else if (TryChaineEnAdresseIpv6(ATexte, ipv6)) {
        FGenreBloc = GenreIpv6;
        FVWPanelEditIPDebut->SetCaption(AdresseIpv6EnChaine(ipv6, FormeCompressee));
        FBlocIpv6 = CreerBlocIpv6(ipv6, 128);
        RemplirMasques(128, LongueurPrefixeMin(ipv6));
    } else {
        MessageInformation(LoadResString(SAdresseInvalide), QString());
    }
}

// Expects the family and the block's first address to be set, and a chosen prefix no shorter than
// APrefixeMin, since a shorter one has no entry to select.
void TFicheAjoutePlageIP::RemplirMasques(int32_t APrefixeChoisi, int32_t APrefixeMin)
{
    FicmbxMasque->setEnabled(true);
    FicmbxMasque->SetHint(LoadResString(SBulleMasque));
    FbtnOk->setEnabled(true);
    FlblIndicationPlageAutorisee->show();
    FicmbxMasque->clear();
    const int32_t longueur = FGenreBloc == GenreIpv6 ? 128 : 32;
    for (int32_t i = longueur; i >= APrefixeMin; --i)
        FicmbxMasque->addItem(FGenreBloc == GenreIpv6 ? MasquesIpv6[size_t(i)] : MasquesIpv4[size_t(i)]);
    // Entry 0 is the full length, so an IPv4 /24 sits at 32 - 24 = 8. ActualiserBloc reverses this
    // same formula, and the two must change together.
    FicmbxMasque->setCurrentIndex(longueur - APrefixeChoisi);
    ActualiserBloc();
}

void TFicheAjoutePlageIP::icmbxMasqueSelect()
{
    ActualiserBloc();
}

// Turns the selected entry back into a prefix length and recomputes the block and its description.
void TFicheAjoutePlageIP::ActualiserBloc()
{
    // The index is -1 when nothing is selected; it is then read as 0, the single address.
    const int32_t index = std::max(FicmbxMasque->currentIndex(), 0);
    if (FGenreBloc == GenreIpv4) {
        // The block's own start can stand in for the typed address, because the offered prefixes
        // do not clear any of its 1 bits. Going from /32 to /24 and back therefore loses nothing.
        FBlocIpv4 = CreerBlocIpv4(FBlocIpv4.Plage.Debut, 32 - index);
        FlblIndicationPlageAutorisee->SetCaption(TexteIndicationPlageIpv4(FBlocIpv4.Plage));
    } else if (FGenreBloc == GenreIpv6) {
        FBlocIpv6 = CreerBlocIpv6(FBlocIpv6.Plage.Debut, 128 - index);
        FlblIndicationPlageAutorisee->SetCaption(TexteIndicationPlageIpv6(FBlocIpv6.Plage));
    }
}

void TFicheAjoutePlageIP::VWPanelEditPlageClick(QObject* ASender)
{
    // Both range panels share this handler, and eventFilter passes no other object, which the
    // static cast depends on.
    auto* panneau = static_cast<TVWPanelEdit*>(qobject_cast<QWidget*>(ASender));
    TypeToucheDeValidation touche = TypeToucheDeValidation::tvAucune;
    QString texte = panneau->Caption();
    if (SaisirChaineSurControle(panneau, LongueurMaxAdresse, true, false, &ValiderParEntreeOuTab, touche, texte))
        SaisirAdressePlage(panneau == FVWPanelEditPlageFin, texte);
}

namespace {

// The sender's end takes the address; the other end follows it when it would lie on the wrong side.
template <typename TPlage, typename TIp>
void PlacerExtremite(TPlage& APlage, bool AMemeFamille, bool AFin, const TIp& AIp)
{
    // The old ends mean nothing in another family, so the range restarts as one address. The first
    // address entered takes this path too, as no family is set yet.
    if (!AMemeFamille) {
        APlage.Debut = APlage.Fin = AIp;
        return;
    }
    if (AFin) {
        APlage.Fin = AIp;
        if (APlage.Debut > APlage.Fin) APlage.Debut = APlage.Fin;
    } else {
        APlage.Debut = AIp;
        if (APlage.Fin < APlage.Debut) APlage.Fin = APlage.Debut;
    }
}

} // namespace

void TFicheAjoutePlageIP::SaisirAdressePlage(bool AFin, const QString& ATexte)
{
    TypeIpv4 ipv4{};
    TypeIpv6 ipv6{};
    if (TryChaineEnAdresseIpv6(ATexte, ipv6)) {
        // The comparison needs the family of the previous range, so FGenrePlage is updated only
        // afterwards. Swapping the two lines would keep an end left over from an older IPv6 range.
        PlacerExtremite(FPlageIpv6, FGenrePlage == GenreIpv6, AFin, ipv6);
        FGenrePlage = GenreIpv6;
    } else if (TryChaineEnAdresseIpv4(ATexte, ipv4)) {
        PlacerExtremite(FPlageIpv4, FGenrePlage == GenreIpv4, AFin, ipv4);
        FGenrePlage = GenreIpv4;
    } else {
        MessageInformation(LoadResString(SAdresseInvalide), QString());
        // An invalid text leaves the range, both captions and the list of blocks as they were.
        return;
    }
    // Both ends are rewritten, since placing one may have moved the other.
    AfficherExtremitesPlage();
    ActualiserBlocsPlage();
}

void TFicheAjoutePlageIP::AfficherExtremitesPlage()
{
    if (FGenrePlage == GenreIpv6) {
        FVWPanelEditPlageDebut->SetCaption(AdresseIpv6EnChaine(FPlageIpv6.Debut, FormeCompressee));
        FVWPanelEditPlageFin->SetCaption(AdresseIpv6EnChaine(FPlageIpv6.Fin, FormeCompressee));
    } else if (FGenrePlage == GenreIpv4) {
        FVWPanelEditPlageDebut->SetCaption(TexteIpv4(FPlageIpv4.Debut));
        FVWPanelEditPlageFin->SetCaption(TexteIpv4(FPlageIpv4.Fin));
    }
}

void TFicheAjoutePlageIP::ActualiserBlocsPlage()
{
    FilstbxMasquesAAjouter->clear();
    // The list is already empty here, and without a range the controls keep their hidden or
    // disabled state.
    if (FGenrePlage == GenreAucun) return;
    if (FGenrePlage == GenreIpv4) {
        for (const TypeBlocIpv4& b : PlageIpv4EnBlocs(FPlageIpv4)) FilstbxMasquesAAjouter->addItem(BlocIpv4EnChaine(b));
    } else {
        for (const TypeBlocIpv6& b : PlageIpv6EnBlocs(FPlageIpv6))
            FilstbxMasquesAAjouter->addItem(BlocIpv6EnChaine(b, FormeCompressee));
    }
    FilstbxMasquesAAjouter->show();
    FlblPlagesAutorisees->show();
    FbtnOk->setEnabled(true);
    // The end opens only once a range exists: the first address entered sets both ends, and this
    // field can then extend it.
    FVWPanelEditPlageFin->setEnabled(true);
    FVWPanelEditPlageFin->setToolTip(LoadResString(SBulleFinPlage));
}

// Loads the same block into both modes, so switching to the range shows its two ends. The block is
// stored before RemplirMasques, which recomputes it from its first address.
void TFicheAjoutePlageIP::InitialiserBlocIpv4(const TypeBlocIpv4& ABloc)
{
    FGenreBloc = FGenrePlage = GenreIpv4;
    FBlocIpv4 = ABloc;
    FPlageIpv4 = ABloc.Plage;
    FVWPanelEditIPDebut->SetCaption(TexteIpv4(ABloc.Plage.Debut));
    AfficherExtremitesPlage();
    RemplirMasques(ABloc.NombreBits, LongueurPrefixeMin(ABloc.Plage.Debut));
}

// The IPv6 counterpart, with lengths counted from 128: a /64 selects entry 64.
void TFicheAjoutePlageIP::InitialiserBlocIpv6(const TypeBlocIpv6& ABloc)
{
    FGenreBloc = FGenrePlage = GenreIpv6;
    FBlocIpv6 = ABloc;
    FPlageIpv6 = ABloc.Plage;
    FVWPanelEditIPDebut->SetCaption(AdresseIpv6EnChaine(ABloc.Plage.Debut, FormeCompressee));
    AfficherExtremitesPlage();
    RemplirMasques(ABloc.NombreBits, LongueurPrefixeMin(ABloc.Plage.Debut));
}

// The checked radio button picks the state to read, and a mode without an address adds nothing.
// Only the ranges of AEdition change, so the caller must rebuild its blocks, names and hints
// afterwards.
void TFicheAjoutePlageIP::AjouterResultat(TypeEditionBlocsIp& AEdition) const
{
    if (FirdbtnConfigMasque->Checked()) {
        if (FGenreBloc == GenreIpv4) AjouterPlageIpv4(AEdition.PlagesIp.PlagesIpv4, FBlocIpv4.Plage);
        else if (FGenreBloc == GenreIpv6) AjouterPlageIpv6(AEdition.PlagesIp.PlagesIpv6, FBlocIpv6.Plage);
    } else {
        if (FGenrePlage == GenreIpv4) AjouterPlageIpv4(AEdition.PlagesIp.PlagesIpv4, FPlageIpv4);
        else if (FGenrePlage == GenreIpv6) AjouterPlageIpv6(AEdition.PlagesIp.PlagesIpv6, FPlageIpv6);
    }
}

// ---- The mask list's drawing ---------------------------------------------------------------------

void TFicheAjoutePlageIP::MesurerColonnesMasques(TCanvas& ACanvas)
{
    // The widths are measured once, at the first call that brings a canvas; a width other than
    // zero marks them as done.
    if (FLargeurItemIpv4 != 0) return;
    // Sample texts give the column widths, and their trailing blanks make the gap before the next
    // column. The positions are relative to the left edge of an entry.
    FXColonne2 = XColonne1 + ACanvas.TextWidth(QStringLiteral("/32   "));
    FXColonne3 = FXColonne2 + ACanvas.TextWidth(QStringLiteral("255.255.255.255   "));
    int32_t libelle = 0;
    for (const auto& s : {SCetteAdresseSeulement, SAdresseClasseA, SAdresseClasseB, SAdresseClasseC})
        libelle = std::max(libelle, ACanvas.TextWidth(LoadResString(s)));
    FLargeurItemIpv4 = FXColonne3 + libelle;
    FLargeurItemIpv6 = XColonne1 + ACanvas.TextWidth(QStringLiteral("/128"));
}

void TFicheAjoutePlageIP::icmbxMasqueCalcItemWidth(QWidget*, TCanvas& ACanvas, int32_t, int32_t& ALargeur)
{
    MesurerColonnesMasques(ACanvas);
    // The width is zero as long as no address has set the family.
    ALargeur = FGenreBloc == GenreIpv4 ? FLargeurItemIpv4 : FGenreBloc == GenreIpv6 ? FLargeurItemIpv6 : 0;
}

void TFicheAjoutePlageIP::icmbxMasqueComboBoxDrawItem(QWidget* AControle, TCanvas& ACanvas, int32_t AIndex, int32_t,
                                                      int32_t, const TRect& ATxtRect, TComboDrawState AState)
{
    auto* boite = static_cast<QComboBox*>(AControle);
    // An index outside the list paints nothing, not even the background.
    if (AIndex < 0 || AIndex >= boite->count()) return;
    // Repeated here so that the columns are known even if an entry is drawn before its width is
    // asked for.
    MesurerColonnesMasques(ACanvas);
    ACanvas.Brush.Style = TBrushStyle::bsSolid;
    ACanvas.Brush.Color = AState.Contient(TComboDrawStateElement::odSelected) ? CouleurSelection() : CouleurFondSaisie(false);
    ACanvas.FillRect(ATxtRect);
    // The background is filled first with a solid brush, then the brush is cleared so that the
    // texts do not paint over it.
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    ACanvas.Font.Color = AState.Contient(TComboDrawStateElement::odSelected) ? CouleurTexteSelection() : CouleurTexte(true);
    const QString texte = boite->itemText(AIndex);
    // Centres the text vertically: a height of 20 with a text of 14 leaves 3 above. A text taller
    // than the entry starts at its top instead of above it.
    const int32_t y = ATxtRect.Top + std::max(0, (ATxtRect.Height() - ACanvas.TextHeight(texte)) / 2);
    if (FGenreBloc == GenreIpv6) {
        ACanvas.TextRect(ATxtRect, ATxtRect.Left + XColonne1, y, texte);
        return;
    }
    const QStringList morceaux = texte.split(u';');
    const int32_t x[] = {XColonne1, FXColonne2, FXColonne3};
    // A plain prefix such as /23 has two parts and /24 has three. The limit of three matches the
    // number of column positions.
    for (qsizetype i = 0; i < std::min<qsizetype>(morceaux.size(), 3); ++i)
        ACanvas.TextRect(ATxtRect, ATxtRect.Left + x[i], y, morceaux[i]);
}

void TFicheAjoutePlageIP::icmbxMasqueClosedBoxDrawItem(QWidget* AControle, TCanvas& ACanvas, int32_t AIndex, int32_t,
                                                       int32_t, const TRect& ATxtRect, TComboDrawState)
{
    auto* boite = static_cast<QComboBox*>(AControle);
    if (AIndex < 0 || AIndex >= boite->count()) return;
    const QString texte = boite->itemText(AIndex);
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    ACanvas.Font.Color = CouleurTexte(boite->isEnabled());
    const int32_t y = ATxtRect.Top + std::max(0, (ATxtRect.Height() - ACanvas.TextHeight(texte)) / 2);
    ACanvas.TextRect(ATxtRect, ATxtRect.Left + 2, y, FGenreBloc == GenreIpv4 ? texte.section(u';', 0, 0) : texte);
}

#pragma once
// The dialog "Saisie des adresses IP": one IPv4 or IPv6 block (a first address and a mask) or a
// range (a first and a last address, converted into the fewest CIDR blocks), added to an address
// list kept as merged ranges (TypeEditionBlocsIp).
#include "CommunProduits/Affichage/editions/VWComboBox.h"
#include "CommunProduits/Affichage/forms/VWSkinForm.h"
#include "network/AdressesIp.h"

#include <array>
#include <cstdint>

class TCanvas;
class TVWButton;
class TVWGroupBox;
class TVWLabel;
class TVWListBox;
class TVWPanelEdit;
class TVWRadioButton;
class TVWSkinPanel;
struct TypeEditionBlocsIp;

// "Uniquement l'adresse IP %s" for one address, else "Adresses IP de %0:s à %1:s"; IPv4 dotted,
// IPv6 in the full form.
QString TexteIndicationPlageIpv4(const TypePlageIpv4& APlage);
QString TexteIndicationPlageIpv6(const TypePlageIpv6& APlage);

// The same, with both formats loaded once for a whole list.
class TTextesIndicationPlage
{
public:
    TTextesIndicationPlage();
    // The addresses as written; equal texts are one address.
    QString Texte(const QString& ADebut, const QString& AFin) const;
    QString Ipv4(const TypePlageIpv4& APlage) const;
    QString Ipv6(const TypePlageIpv6& APlage) const;

private:
    QString FUnique;
    QString FPlage;
};

class TFicheAjoutePlageIP : public TVWSkinForm
{
    VW_CLASS(TFicheAjoutePlageIP, TVWSkinForm)
public:
    // The families of the block and the range.
    static constexpr uint8_t GenreAucun = 0, GenreIpv4 = 1, GenreIpv6 = 2;

    explicit TFicheAjoutePlageIP(QObject* AOwner);

    // An edited block: both sides start from it.
    void InitialiserBlocIpv4(const TypeBlocIpv4& ABloc);
    void InitialiserBlocIpv6(const TypeBlocIpv6& ABloc);
    // The block (block mode) or the range (range mode) added to the list's ranges.
    void AjouterResultat(TypeEditionBlocsIp& AEdition) const;

    // What the in-place editors of the three address panels would hand over.
    void SaisirAdresseBloc(const QString& ATexte);
    void SaisirAdressePlage(bool AFin, const QString& ATexte);
    void ChoisirModePlage(bool APlage);

    uint8_t GenreBloc() const { return FGenreBloc; }
    const TypeBlocIpv4& BlocIpv4() const { return FBlocIpv4; }
    const TypeBlocIpv6& BlocIpv6() const { return FBlocIpv6; }
    uint8_t GenrePlage() const { return FGenrePlage; }
    const TypePlageIpv4& PlageIpv4() const { return FPlageIpv4; }
    const TypePlageIpv6& PlageIpv6() const { return FPlageIpv6; }
    const QString& MasqueIpv4(int32_t ABits) const { return MasquesIpv4[size_t(ABits)]; }
    const QString& MasqueIpv6(int32_t ABits) const { return MasquesIpv6[size_t(ABits)]; }

    TVWButton* btnOk() const { return FbtnOk; }
    TVWButton* btnAnnuler() const { return FbtnAnnuler; }
    QWidget* pnlConfigMasque() const { return FpnlConfigMasque; }
    QWidget* pnlConfigPlage() const { return FpnlConfigPlage; }
    TVWPanelEdit* VWPanelEditIPDebut() const { return FVWPanelEditIPDebut; }
    TVWComboBox* icmbxMasque() const { return FicmbxMasque; }
    TVWLabel* lblIndicationPlageAutorisee() const { return FlblIndicationPlageAutorisee; }
    TVWPanelEdit* VWPanelEditPlageDebut() const { return FVWPanelEditPlageDebut; }
    TVWPanelEdit* VWPanelEditPlageFin() const { return FVWPanelEditPlageFin; }
    TVWLabel* lblPlagesAutorisees() const { return FlblPlagesAutorisees; }
    TVWListBox* ilstbxMasquesAAjouter() const { return FilstbxMasquesAAjouter; }
    TVWRadioButton* irdbtnConfigMasque() const { return FirdbtnConfigMasque; }
    TVWRadioButton* irdbtnConfigPlage() const { return FirdbtnConfigPlage; }

    // The owner drawing of the mask list (also for the gallery's open list).
    void icmbxMasqueCalcItemWidth(QWidget* AControle, TCanvas& ACanvas, int32_t AIndex, int32_t& ALargeur);
    void icmbxMasqueComboBoxDrawItem(QWidget* AControle, TCanvas& ACanvas, int32_t AIndex, int32_t AItemWidth,
                                     int32_t AItemHeight, const TRect& ATxtRect, TComboDrawState AState);

protected:
    bool eventFilter(QObject* AObjet, QEvent* AEvenement) override;

private:
    void VWSkinFormCreate();
    void btnOkClick(QObject* ASender);
    void btnAnnulerClick(QObject* ASender);
    void VWPanelEditIPDebutClick(QObject* ASender);
    void VWPanelEditPlageClick(QObject* ASender);
    void RadioConfigClick(QObject* ASender);
    void icmbxMasqueClosedBoxDrawItem(QWidget* AControle, TCanvas& ACanvas, int32_t AIndex, int32_t AItemWidth,
                                      int32_t AItemHeight, const TRect& ATxtRect, TComboDrawState AState);
    void icmbxMasqueSelect();

    void RemplirMasques(int32_t APrefixeChoisi, int32_t APrefixeMin);
    void ActualiserBloc();
    void ActualiserBlocsPlage();
    void AfficherExtremitesPlage();
    void MesurerColonnesMasques(TCanvas& ACanvas);

    uint8_t FGenreBloc = GenreAucun;
    TypeBlocIpv4 FBlocIpv4{};
    TypeBlocIpv6 FBlocIpv6{};
    uint8_t FGenrePlage = GenreAucun;
    TypePlageIpv4 FPlageIpv4{};
    TypePlageIpv6 FPlageIpv6{};
    std::array<QString, 33> MasquesIpv4;
    std::array<QString, 129> MasquesIpv6;
    // The mask list's columns and item widths, measured once (0 until then).
    int32_t FXColonne2 = 0;
    int32_t FXColonne3 = 0;
    int32_t FLargeurItemIpv4 = 0;
    int32_t FLargeurItemIpv6 = 0;

    TVWButton* FbtnOk = nullptr;
    TVWButton* FbtnAnnuler = nullptr;
    TVWGroupBox* FVWGroupBox1 = nullptr;
    QWidget* FpnlConfigMasque = nullptr;
    TVWLabel* FlblInformationsBloc = nullptr;
    TVWLabel* FlblAdresseDebut = nullptr;
    TVWPanelEdit* FVWPanelEditIPDebut = nullptr;
    TVWLabel* FlblMasque = nullptr;
    TVWComboBox* FicmbxMasque = nullptr;
    TVWLabel* FlblIndicationPlageAutorisee = nullptr;
    QWidget* FpnlConfigPlage = nullptr;
    TVWLabel* FlblInformationsPlage = nullptr;
    TVWLabel* FlblPlageDebut = nullptr;
    TVWPanelEdit* FVWPanelEditPlageDebut = nullptr;
    TVWLabel* FlblPlageFin = nullptr;
    TVWPanelEdit* FVWPanelEditPlageFin = nullptr;
    TVWLabel* FlblPlagesAutorisees = nullptr;
    TVWListBox* FilstbxMasquesAAjouter = nullptr;
    TVWSkinPanel* FVWSkinPanel1 = nullptr;
    TVWRadioButton* FirdbtnConfigMasque = nullptr;
    TVWRadioButton* FirdbtnConfigPlage = nullptr;
};

#pragma once
// The editor of a person's phone numbers: one line per kind shown (fixed line, mobile, office,
// fax), each with the kind's glyph, a country-code edit and a number edit through the phone
// masks; the mobile line may offer the SMS consent. Changes reach the owner through three
// events; the lines are laid out and the control sized at its next paint.
#include "CommunProduits/Affichage/conteneurs/VWSkinPanel.h"
#include "CommunProduits/Affichage/drawing/DrawTypes.h"
#include "sessions/types/Telephone.h"

#include <array>
#include <functional>
#include <vector>

class TVWCheckBox;
class TVWEditMask;
class TVWLabel;
class TVWTelephonesEdit;

using TProcedureNumeroDuGenreChanged = std::function<void(TypeGenreTelephone AGenre, const QString& AValeur)>;
using TProcedureIndicatifDuGenreChanged = std::function<void(TypeGenreTelephone AGenre, const QString& AValeur)>;
using TProcedureAccepteSMSChanged = std::function<void(bool AAccepte)>;

class TPanelTelephoneEdition : public TVWCustomSkinPanel
{
public:
    TPanelTelephoneEdition(TVWTelephonesEdit* AOwner, TypeGenreTelephone AGenre);

    TypeGenreTelephone Genre() const { return FGenre; }
    bool GetGestionSMS() const { return FGestionSMS; }
    void SetGestionSMS(bool AValeur);
    bool GetAccepteSMS() const { return FAccepteSMS; }
    void SetAccepteSMS(bool AValeur);
    const QString& GetNumero() const { return FNumero; }
    void SetNumero(const QString& AValeur) { FNumero = AValeur; }
    const QString& GetIndicatif() const { return FIndicatif; }
    void SetIndicatif(const QString& AValeur) { FIndicatif = AValeur; }
    // The width the line needs: the number edit's right edge, and the check box when shown.
    int32_t LargeurUtile();
    void Rafraichir();

    TVWEditMask* EditIndicatif() const { return FEditIndicatif; }
    TVWEditMask* EditNumero() const { return FEditNumero; }
    TVWCheckBox* CheckSMS() const { return FCheckSMS; }

    std::function<void(TPanelTelephoneEdition*)> OnNumeroChange;
    std::function<void(TPanelTelephoneEdition*)> OnIndicatifChange;
    std::function<void(TPanelTelephoneEdition*)> OnAccepteSMSChange;

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void changeEvent(QEvent* AEvent) override;

private:
    void CalculerTailles();
    void PlacerControles();
    void CheckSMSClick(QObject* ASender);

    TypeGenreTelephone FGenre;
    QString FNumero;
    QString FIndicatif;
    bool FGestionSMS = false;
    bool FAccepteSMS = false;
    bool FMiseAJour = false;
    TVWEditMask* FEditIndicatif = nullptr;
    TVWEditMask* FEditNumero = nullptr;
    TVWCheckBox* FCheckSMS = nullptr;
};

class TVWTelephonesEdit : public TVWCustomSkinPanel
{
public:
    explicit TVWTelephonesEdit(QWidget* AOwner = nullptr);
    ~TVWTelephonesEdit() override;

    TypeGenresTelephones GenreTelephones() const { return FGenreTelephones; }
    void SetGenreTelephones(TypeGenresTelephones AValeur);
    bool GestionSMS() const { return FGestionSMS; }
    void SetGestionSMS(bool AValeur);
    bool AccepteSMS() const { return FAccepteSMS; }
    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign AValeur) { FAlign = AValeur; }

    TProcedureNumeroDuGenreChanged NumeroDuGenreChanged;
    TProcedureIndicatifDuGenreChanged IndicatifDuGenreChanged;
    TProcedureAccepteSMSChanged AccepteSMSChanged;

    // Empty for a kind outside the four.
    QString GetNumero(TypeGenreTelephone AGenre) const;
    QString GetIndicatif(TypeGenreTelephone AGenre) const;
    void SetNumero(TypeGenreTelephone AGenre, const QString& AValeur);
    void SetIndicatif(TypeGenreTelephone AGenre, const QString& AValeur);
    void Vider();

    TVWLabel* Titre() const { return FTitre; }
    TPanelTelephoneEdition* Ligne(TypeGenreTelephone AGenre) const { return FLignes[size_t(AGenre)]; }
    // A new layout waits for the next paint.
    bool DispositionDemandee() const { return FDispositionDemandee; }

protected:
    void paintEvent(QPaintEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;

private:
    void DemanderDisposition();
    // The lines laid out when asked, then the size they need applied.
    void AppliquerDisposition();
    void Disposer();
    void LigneNumeroChange(TPanelTelephoneEdition* ALigne);
    void LigneIndicatifChange(TPanelTelephoneEdition* ALigne);
    void LigneAccepteSMSChange(TPanelTelephoneEdition* ALigne);

    TypeGenresTelephones FGenreTelephones{TypeGenreTelephone::TGTFixe, TypeGenreTelephone::TGTMobile, TypeGenreTelephone::TGTBureau};
    bool FGestionSMS = false;
    std::array<TypeTelephone, 4> FTelephones{};
    bool FAccepteSMS = false;
    TVWLabel* FTitre = nullptr;
    std::array<TPanelTelephoneEdition*, 4> FLignes{};
    bool FDispositionDemandee = true;
    bool FEnDisposition = false;
    TAlign FAlign = TAlign::alNone;
};

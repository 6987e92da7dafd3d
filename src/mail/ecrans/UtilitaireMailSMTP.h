#pragma once
// What stands between a feature that sends mail and the settings store: usable settings first
// (the store's editor opened until they are, or the user gives up), and the confirmation asked
// before mail leaves for addresses outside the internal domains.
#include "mail/ProtectionEnvoi.h"
#include "mail/parametres/StockageParametresInternet.h"

#include <functional>

class TCustomTraceur;

VW_RESOURCESTRING_EXTERNE(SSmtpParametresEnvoiIncomplets);
VW_RESOURCESTRING_EXTERNE(SEchecActualisationJetonsEnvoi);
VW_RESOURCESTRING_EXTERNE(SCompleterParametresMessagerie);
VW_RESOURCESTRING_EXTERNE(SConfirmerEnvoiHorsDomaines);
VW_RESOURCESTRING_EXTERNE(STitreConfirmerEnvoiHorsDomaines);

// The information box without caption; tests count theirs.
using TAfficheurMessageSmtp = std::function<void(const QString&)>;
void DefinirAfficheurMessageSmtp(TAfficheurMessageSmtp AAfficheur);

class TDemandeParametresInternet
{
public:
    // The store's editor on a copy of its parameters, written back when the user confirms.
    static bool EditerParametres(IStockageParametresInternet* AStockage, bool AMasquerCopieSauvegardeMail, TCustomTraceur* ATraceur);
};

// The store registered in the extension dictionary; raises a silent abort carrying the reason
// when the settings stay unusable, else the store's send method.
TypeParametresEmail GetParametresEnvoiEmailComplets(IStockageParametresInternet* AStockage = nullptr);

class TUtilitaireMailSMTP
{
public:
    // True once the settings send through the server or are complete; false when the user
    // cancels the editor.
    static bool VerificationParamSMTP(IStockageParametresInternet* AStockage = nullptr);
};

class TProtectionEnvoiCasParCas : public TProtectionEnvoi
{
    VW_CLASS(TProtectionEnvoiCasParCas, TProtectionEnvoi)
public:
    explicit TProtectionEnvoiCasParCas(const TypeConfigProtectionEnvoi& AConfig) : inherited(AConfig, false) {}
    bool Confirmer(const QStringList& ADestinatairesExternes) override;

    // The box; tests answer in its place (the text, the caption: the modal result).
    static std::function<int32_t(const QString&, const QString&)>& Question();
};

class TInstanciateurProtectionEnvoiCasParCas : public TInstanciateurProtectionEnvoi
{
    VW_CLASS(TInstanciateurProtectionEnvoiCasParCas, TInstanciateurProtectionEnvoi)
public:
    using inherited::inherited;
    RefPtr<IProtectionEnvoi> CreerProtection() override;
};

// The internal domains of the console's protection.
TypeConfigProtectionEnvoi ConfigProtectionEnvoiConsole();

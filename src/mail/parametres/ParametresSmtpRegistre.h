#pragma once
// The sender account and the SMTP configuration in the current user's registry key, shared by
// the maker's applications. The user's root is private to its owner. There is no mail client
// of another kind to import accounts from here: an unreadable key gives the defaults.
#include "mail/parametres/StockageParametresInternet.h"

class TStrategieComptesExpediteurRegistre : public TAvecInterfaces<TObjetInterfacable, IStrategieComptesExpediteur>
{
    VW_CLASS(TStrategieComptesExpediteurRegistre, TObjetInterfacable)
public:
    static constexpr char Cle[] = "\\Software\\Velloria Works\\Parametres SMTP";

    TStrategieComptesExpediteurRegistre() : inherited(true) {}
    TypeComptesExpediteur Lire() override;
    // Raises ERegistryException when a value cannot be written.
    void Ecrire(const TypeComptesExpediteur& AComptes) override;
};

class TStrategieConfigSmtpRegistre : public TAvecInterfaces<TObjetInterfacable, IStrategieConfigSmtp>
{
    VW_CLASS(TStrategieConfigSmtpRegistre, TObjetInterfacable)
public:
    TStrategieConfigSmtpRegistre() : inherited(true) {}
    TypeConfigSmtp Lire() override;
    void Ecrire(const TypeConfigSmtp& AConfig) override;
};

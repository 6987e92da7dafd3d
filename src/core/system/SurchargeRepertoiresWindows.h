#pragma once
// Overrides of the special folders: collected in memory by a small service, written to the
// machine's store, and read back by the special-folder service.
#include "core/ObjetInterfacable.h"
#include <QHash>
#include <QString>
#include <QStringList>

struct ISurchargeRepertoiresWindows : virtual IInterface
{
    VW_INTERFACE(ISurchargeRepertoiresWindows, "{FF8041E9-5993-4B71-9F0B-0012AAB871B3}")
    // False, and nothing changed, when the key is present already.
    virtual bool AjouterSurcharge(const QString& ACle, const QString& AValeur) = 0;
    virtual QStringList GetCles() = 0;
    // Raises EListError for a missing key.
    virtual QString GetSurcharge(const QString& ACle) = 0;
};

class TSurchargeRepertoireWindows : public TAvecInterfaces<TObjetInterfacable, ISurchargeRepertoiresWindows>
{
    VW_CLASS(TSurchargeRepertoireWindows, TObjetInterfacable)
public:
    TSurchargeRepertoireWindows() : inherited(true) {}

    bool AjouterSurcharge(const QString& ACle, const QString& AValeur) override;
    QStringList GetCles() override;
    QString GetSurcharge(const QString& ACle) override;

private:
    QStringList FCles;   // in the order of their addition
    QHash<QString, QString> FValeurs;
};

// The key of the machine's store and its two shared value names.
inline constexpr char CleSurchargesRepertoires[] = "SOFTWARE\\Velloria Works\\SurchargeRepertoiresWindows";
inline constexpr char NomValeurDonneesCommunes[] = "CSIDL_COMMON_APPDATA";
inline constexpr char NomValeurDocuments[] = "CSIDL_MYDOCUMENTS";

// Writes every pair as a string value. Unlike a silent skip, a key that cannot be opened or a
// value that cannot be written raises ERegistryException, so that no override is lost unseen.
void EcrireSurchargesDansRegistre(ISurchargeRepertoiresWindows* ASurcharges);

struct TypeSurchargesRepertoires
{
    QString DonneesCommunes;
    QString Documents;
};
// Empty texts where nothing is redirected; never raises. AModule: the executable whose folder
// names its own value (the running one when empty).
TypeSurchargesRepertoires LireSurchargesRepertoires(const QString& AModule = QString());

// <common data folder>/VelloriaWorks/_Interne/Applications/<executable path, "/" as "#">/
QString GetRepertoireInterneApplication(const QString& AExecutable);

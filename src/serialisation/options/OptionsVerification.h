#pragma once
// The options of a verification run of a persisted base, with the reports that the verifying
// code fills and finds by name.
#include "serialisation/ObjetSerialisable.h"
#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>

// A report of a verification; report kinds bring their content up to date in Completer.
class TRapportVerification : public TObjetSerialisable
{
    VW_OBJET_SERIALISABLE(TRapportVerification, TObjetSerialisable)
public:
    explicit TRapportVerification(const QString& ANom = QString()) : inherited(true), FNom(ANom) {}
    const QString& Nom() const { return FNom; }
    virtual void Completer() {}

private:
    QString FNom;
};

using TRapportsVerification = QList<RefPtr<TRapportVerification>>;

struct IOptionsVerification : virtual IInterface
{
    VW_INTERFACE(IOptionsVerification, "{54D36AA6-CA43-401D-A86B-3360684C3DB6}")
    // Bits defined by the verifying code; bit 3 tells that reports were given.
    virtual uint8_t GetOptions() = 0;
    virtual bool GetIndicateur() = 0;
    virtual void SetIndicateur(bool AValeur) = 0;
    virtual TRapportsVerification GetRapports() = 0;
    // Nil without reports; a name not given raises EListError.
    virtual RefPtr<TRapportVerification> GetRapport(const QString& ANom) = 0;
};

constexpr uint8_t OptionVerificationAvecRapports = 1 << 3;

class TImplOptionsVerification : public TAvecInterfaces<TObjetInterfacable, IOptionsVerification>
{
    VW_CLASS(TImplOptionsVerification, TObjetInterfacable)
public:
    // Two reports of the same name raise EListError "Doublons non autorisés".
    TImplOptionsVerification(uint8_t AOptions, const TRapportsVerification& ARapports);

    uint8_t GetOptions() override { return FOptions; }
    bool GetIndicateur() override { return FIndicateur; }
    void SetIndicateur(bool AValeur) override { FIndicateur = AValeur; }
    TRapportsVerification GetRapports() override { return FRapports; }
    RefPtr<TRapportVerification> GetRapport(const QString& ANom) override;

private:
    uint8_t FOptions;
    bool FIndicateur = false;
    TRapportsVerification FRapports;
    QHash<QString, RefPtr<TRapportVerification>> FRapportsParNom;
};

RefPtr<IOptionsVerification> CreerOptionsVerification(uint8_t AOptions, const TRapportsVerification& ARapports);

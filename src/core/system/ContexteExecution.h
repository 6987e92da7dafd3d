#pragma once
// The execution context: the identity under which a server process runs (its data sub-folder,
// its instance among several servers of one machine).
#include "core/ObjetInterfacable.h"
#include "core/ResourceString.h"
#include <QString>
#include <cstdint>

VW_RESOURCESTRING_EXTERNE(SLanceSansParametresExecution);

struct IContexteExecution : virtual IInterface
{
    VW_INTERFACE(IContexteExecution, "{E6DCE300-4977-43EE-B67C-2FAC5A354AB8}")
    virtual QString GetContexte() = 0;
    virtual QString GetComplement() = 0;
    virtual void SetComplement(const QString& AValeur) = 0;
    virtual uint8_t GetGenre() = 0;
};

class TContexteExecution : public TAvecInterfaces<TObjetInterfacable, IContexteExecution>
{
    VW_CLASS(TContexteExecution, TObjetInterfacable)
public:
    TContexteExecution(uint8_t AGenre, const QString& AContexte) : inherited(true), FGenre(AGenre), FContexte(AContexte) {}

    QString GetContexte() override { return FContexte; }
    QString GetComplement() override { return FComplement; }
    void SetComplement(const QString& AValeur) override { FComplement = AValeur; }
    uint8_t GetGenre() override { return FGenre; }

private:
    const uint8_t FGenre;
    const QString FContexte;
    QString FComplement;
};

// The given value, else the switch's value, else the default (AAvecDefaut), else nil
// (AOptionnel), else Exception SLanceSansParametresExecution.
RefPtr<IContexteExecution> CreerContexteExecution(const QString& ACommutateur, uint8_t AGenre, const QString& AValeur,
                                                  bool AAvecDefaut, bool AOptionnel);
// The MD5 of the executable's path in capitals, read as a GUID: one per installation folder.
QString ContexteExecutionParDefaut();
QString ContexteExecutionDuChemin(const QString& ACheminExecutable);
// SHA-256 of first + "|" + second + the salt, as 64 upper-case hexadecimal digits. The salt's
// stored form is a setting of the machine (Constantes.h); without it, Exception.
QString CalculerEmpreinteControle(const QString& APremier, const QString& ASecond);

#pragma once
// How many copies of an application may run at once on this machine (or in this login session), and the
// message a refused copy sends to the running ones. A slot is a lock on a file named after it:
// in the machine-wide lock folder for "Global", in the user's own for "Local"; a copy that dies
// frees its slot.
#include "application/identite/InformationApplication.h"
#include "core/ObjetInterfacable.h"
#include "platform/NamedLock.h"
#include <QString>
#include <cstdint>
#include <memory>

struct IGestionInstancesApplication : virtual IInterface
{
    VW_INTERFACE(IGestionInstancesApplication, "{F8D63F24-72CB-4558-9E87-E9A09D0FEA02}")
    virtual QString GetNom() = 0;
    virtual uint32_t GetMessage() = 0;
    // Takes the first free slot of 1 to ANbInstancesMax and keeps it; False when all are taken.
    virtual bool PrendreInstance(int32_t ANbInstancesMax) = 0;
    // False with the French reason when no slot is free; with ADiffuser the running copies get
    // the message with this copy's session.
    virtual bool VerifierInstance(int32_t ANbInstancesMax, QString& AMessage, bool ADiffuser) = 0;
    // Some slot of 1 to ANbInstancesMax is taken; takes nothing.
    virtual bool InstanceExistante(int32_t ANbInstancesMax) = 0;
};

class TGestionInstancesApplication : public TAvecInterfaces<TObjetInterfacable, IGestionInstancesApplication>
{
    VW_CLASS(TGestionInstancesApplication, TObjetInterfacable)
public:
    TGestionInstancesApplication(IInformationApplication* AInformationApplication, bool AGlobal,
                                 int32_t ANombreNumerosVersion, const QString& ASuffixe);
    ~TGestionInstancesApplication() override;

    QString GetNom() override { return FNom; }
    uint32_t GetMessage() override { return FMessage; }
    bool PrendreInstance(int32_t ANbInstancesMax) override;
    bool VerifierInstance(int32_t ANbInstancesMax, QString& AMessage, bool ADiffuser) override;
    bool InstanceExistante(int32_t ANbInstancesMax) override;

    // Slot 1 is ANom, slot i (from 2) ANom followed by i.
    static QString NomEmplacement(const QString& ANom, int32_t AIndice);
    // The application's name, its version cut to ANombreNumeros joined with ".", its country.
    static QString Cle(IInformationApplication* AInformationApplication, int32_t ANombreNumeros);
    // The lock file of a slot.
    QString FichierEmplacement(int32_t AIndice) const;

private:
    // The lock of a slot: a "Local" slot's in the login session (XDG_SESSION_ID) when known.
    QString NomVerrou(const QString& ANomEmplacement) const;
    // True when the slot was free: kept, or released at once with ATestSeulement.
    bool EssayerEmplacement(const QString& ANom, bool ATestSeulement);

    QString FNom;
    uint32_t FMessage = 0;
    bool FGlobal;
    std::unique_ptr<NamedLock> FVerrou;   // the slot this copy holds
};

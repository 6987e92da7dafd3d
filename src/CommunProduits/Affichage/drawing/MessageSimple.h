#pragma once
// The information, warning and Yes/No boxes of every screen. The routines forward to the
// message service registered in the extensions dictionary: a stack of handlers, so that a screen
// can put its own handler on top for a while. Boxes are shown on the main thread only; without
// a service, or from another thread, nothing is shown, the call is traced, and a question is
// answered by its refusal (Cancel when offered, else No) so that nothing is done unasked.
#include "core/EnumSet.h"
#include "core/ObjetInterfacable.h"

#include <QList>
#include <QString>
#include <cstdint>

class QWidget;

VW_ENUM(TMsgDlgBtn, uint8_t, mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll,
        mbYesToAll, mbHelp, mbClose);
using TMsgDlgButtons = EnumSet<TMsgDlgBtn>;

// Modal results.
constexpr int32_t mrNone = 0;
constexpr int32_t mrOk = 1;
constexpr int32_t mrCancel = 2;
constexpr int32_t mrAbort = 3;
constexpr int32_t mrRetry = 4;
constexpr int32_t mrIgnore = 5;
constexpr int32_t mrYes = 6;
constexpr int32_t mrNo = 7;

// Kinds of box (AGenre).
constexpr uint8_t GenreMessageInformation = 0;
constexpr uint8_t GenreMessageConfirmation = 1;
constexpr uint8_t GenreMessageDialogue = 2;
constexpr uint8_t GenreMessageInformationTitree = 3;
constexpr uint8_t GenreMessageControle = 4;

// AOptions bit 0: the message is HTML.
constexpr uint8_t OptionMessageHtml = 0x01;

struct IGestionMessageSimple : virtual IInterface
{
    VW_INTERFACE(IGestionMessageSimple, "{EA0808FA-1677-44C4-83C8-C5A7B6E6B68E}")
    // AAfficher false: nothing shown, the default result. AEmpilable: 0 the box's own choice,
    // 1 not stackable, 2 stackable. Returns the modal result.
    virtual int32_t AfficherMessage(bool AAfficher, const QString& AMessage, const QString& ATitre, uint8_t AGenre,
                                    TMsgDlgButtons ABoutons, QWidget* AControle, bool ALargeurAuto, bool ALiberer,
                                    uint8_t AEmpilable, uint8_t AOptions) = 0;
    // ADelai in milliseconds.
    virtual int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString& ATitre, int32_t ADelai,
                                             uint8_t AGenre, TMsgDlgButtons ABoutons, bool ALiberer,
                                             uint8_t AEmpilable, uint8_t AOptions) = 0;
    virtual int32_t GetParametre() = 0;
};

struct IPileGestionMessageSimple : virtual IGestionMessageSimple
{
    VW_INTERFACE(IPileGestionMessageSimple, "{14D6721D-98EB-431A-AE2A-FBA1A83AA75E}")
    virtual void Empiler(IGestionMessageSimple* AGestion) = 0;
    // Nothing when empty.
    virtual void Depiler() = 0;
};

// Main thread only: not locked.
class TPileGestionMessageSimple
    : public TAvecInterfaces<TObjetInterfacable, IPileGestionMessageSimple, IGestionMessageSimple>
{
    VW_CLASS(TPileGestionMessageSimple, TObjetInterfacable)
public:
    explicit TPileGestionMessageSimple(IGestionMessageSimple* APremier = nullptr);

    // To the handler on top. An empty stack shows nothing, traces the message and answers as
    // when no service is registered (ReponseSansAffichage).
    int32_t AfficherMessage(bool AAfficher, const QString& AMessage, const QString& ATitre, uint8_t AGenre,
                            TMsgDlgButtons ABoutons, QWidget* AControle, bool ALargeurAuto, bool ALiberer,
                            uint8_t AEmpilable, uint8_t AOptions) override;
    // To the handler on top; an empty stack answers as AfficherMessage does.
    int32_t AfficherMessageAvecDelai(const QString& AMessage, const QString& ATitre, int32_t ADelai, uint8_t AGenre,
                                     TMsgDlgButtons ABoutons, bool ALiberer, uint8_t AEmpilable,
                                     uint8_t AOptions) override;
    int32_t GetParametre() override { return 0; }
    void Empiler(IGestionMessageSimple* AGestion) override;
    void Depiler() override;

private:
    QList<RefPtr<IGestionMessageSimple>> FPile;
};

// The trace that records the boxes nobody saw.
extern const char* const NomTraceMessagesSimples;

// The registered stack; nil outside the main thread or when none is registered.
RefPtr<IPileGestionMessageSimple> GetGestionMessageSimple();

// The answer given when no box can be shown: the refusal of a question (Cancel when offered,
// else No), mrYes for a box with a single button.
int32_t ReponseSansAffichage(TMsgDlgButtons ABoutons);

int32_t MessageSimple(bool AAfficher, const QString& AMessage, const QString& ATitre, uint8_t AGenre,
                      TMsgDlgButtons ABoutons, QWidget* AControle, bool ALargeurAuto, bool ALiberer,
                      uint8_t AEmpilable, uint8_t AOptions);
// Yes and No; test the result against mrYes.
int32_t MessageConfirmation(const QString& AMessage, const QString& ATitre, uint8_t AOptions = 0);
// A single "Fermer" button.
int32_t MessageInformation(const QString& AMessage, const QString& ATitre, uint8_t AOptions = 0);
int32_t MessageInformationSansTitre(const QString& AMessage, uint8_t AOptions = 0);
int32_t MessageInformationAvecTitre(const QString& AMessage, const QString& ATitre, uint8_t AOptions = 0);
int32_t MessageSimpleAvecDelai(const QString& AMessage, const QString& ATitre, int32_t ADelai, uint8_t AGenre,
                               TMsgDlgButtons ABoutons, bool ALiberer, uint8_t AEmpilable, uint8_t AOptions);

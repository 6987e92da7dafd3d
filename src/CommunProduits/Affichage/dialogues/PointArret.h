#pragma once
// The breakpoint box of failed assertions in a developer build: depending on the library option
// for the failing thread, the standard failure, a break into an attached debugger, or a box shown
// while the other threads are frozen, from which the developer stops in the debugger, goes on, or
// silences that assertion for the rest of the run. Boxes are shown by the GUI thread: a failure on
// another thread freezes every thread but the GUI thread and itself, and waits for the answer.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// Captions of the buttons 1 to 11 (OK, Cancel, Abort, Retry, Ignore, Yes, No, Close, Help, Try
// again, Continue); an empty one keeps the button's own.
using TypeNomsBoutons = std::array<QString, 11>;

namespace BoitesPointArret {
inline constexpr uint32_t MB_OK = 0x0;
inline constexpr uint32_t MB_YESNOCANCEL = 0x3;
inline constexpr uint32_t MB_YESNO = 0x4;
inline constexpr uint32_t MB_ICONSTOP = 0x10;
inline constexpr uint32_t MB_ICONQUESTION = 0x20;
inline constexpr uint32_t MB_TASKMODAL = 0x2000;
inline constexpr int32_t IDOK = 1;
inline constexpr int32_t IDCANCEL = 2;
inline constexpr int32_t IDYES = 6;
inline constexpr int32_t IDNO = 7;
} // namespace BoitesPointArret

std::vector<int64_t> ThreadsDuProcessus(bool AAvecThreadCourant);
// Nothing while a breakpoint box is open (the threads are frozen already).
std::vector<int64_t> SuspendreAutresThreads();
void ReprendreThreads(const std::vector<int64_t>& AThreads);

// The button pressed (its system identifier), the other threads frozen meanwhile.
int32_t MessageBoxBoutons(const QString& ACaption, const QString& ATexte, uint32_t AFlags, const TypeNomsBoutons& ANoms);
int32_t MessageBoxSuspendue(const QString& ACaption, const QString& ATexte, uint32_t AFlags);
// 0 go on, 1 stop in the debugger, 2 silence this assertion.
uint8_t AfficherPointArret(const QString& ACaption, const QString& ATexte, const QString& AConfirmation);

void InstallerGestionnaireAssertion();
void DesinstallerGestionnaireAssertion();
// The graphical application installs the handler while it runs.
void InscrireDialoguePointArret();

// What shows a box, on the GUI thread; the platform's message box unless a test gives one.
using TAfficheurBoitePointArret =
    std::function<int32_t(const QString& ACaption, const QString& ATexte, uint32_t AFlags, const TypeNomsBoutons& ANoms)>;
void DefinirAfficheurBoitePointArret(TAfficheurBoitePointArret AAfficheur);
// Whether a debugger is attached; /proc's tracer unless a test says.
void DefinirDetectionDebogueur(std::function<bool()> ADetection);

#pragma once
// The application's own cursors, numbered 1 to 42 in the cursor table behind every control's
// cursor (the system's cursors are 0 and below). They are loaded once, by resource name, when
// the application initialises; a number without a cursor shows the default arrow.
#include <QCursor>
#include <QString>
#include <array>
#include <cstdint>

class QWidget;

// The value of a control's cursor.
using TCursor = int32_t;

// The system's cursors.
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;

struct TypeCurseurApplication
{
    TCursor Numero;
    const char* Ressource;
};

// In the order they are loaded.
extern const std::array<TypeCurseurApplication, 42> CurseursDeLApplication;

// Where the program's cursors are read from (a folder of the program's resources).
QString ModuleCurseurs();
// The start-up procedure chained into the application's initialisation: the procedure that was
// there first, then the cursors of ModuleCurseurs().
void CurseursApplication();
// Reads each cursor from AModule + "/" + its resource name into the table; a name that the
// module does not hold, or whose picture is unreadable, leaves its number without a cursor.
// Answers how many were read.
int32_t ChargerCurseurs(const QString& AModule);
// Forgets every cursor of the table.
void OublierCurseurs();
// The cursor of that number: the table's, the system's for 0 and below, else the default arrow.
QCursor CurseurEcran(TCursor ANumero);
bool CurseurCharge(TCursor ANumero);
void AffecterCurseur(QWidget* AControle, TCursor ANumero);

#pragma once
// Registry access over the file-backed key/value store: string values per user and per machine
// that never raise (a flag and an English text tell the failure), and 32-bit values of the
// machine root.
#include "core/Exception.h"
#include "core/Object.h"
#include "platform/KeyValueStore.h"
#include <QString>
#include <cstdint>

// The files of the two roots: per user under the user's configuration folder, per machine
// under the machine-wide data folder.
QString CheminRegistreUtilisateur();
QString CheminRegistreMachine();
// The stores of the two roots; the user's file is private to its owner.
KeyValueStore MagasinRegistreUtilisateur();
KeyValueStore MagasinRegistreMachine();
// Tests and tools point the roots elsewhere; an empty path gives back the default.
void DefinirCheminsRegistre(const QString& AUtilisateur, const QString& AMachine);

// A string value's bytes (UTF-16LE, no terminator) and back; the text ends at the first NUL,
// whatever the value's type.
QByteArray DonneesDeTexteRegistre(const QString& ATexte);
QString TexteDeDonneesRegistre(const QByteArray& AOctets);

// Key paths and value names longer than this are refused as the registry refuses them; a value
// may be as long as the store can hold.
constexpr int32_t LongueurMaxRegistre = 16384;

namespace ObjRegistre {

class TRegistre : public TObject
{
    VW_CLASS(TRegistre, TObject)
public:
    TRegistre() = default;

    void EcrireUserClef(const QString& Path, const QString& Key, const QString& Value);
    QString LireUserClef(const QString& Path, const QString& Key);
    QString LireClef(const QString& Path, const QString& Key);

    bool fWasError = false;
    QString fErrorMessage;   // not cleared by a later success

private:
    void Ecrire(KeyValueStore& AMagasin, const QString& Path, const QString& Key, const QString& Value);
    QString Lire(const KeyValueStore& AMagasin, const QString& Path, const QString& Key);
    void Echec(const QString& AMessage);
};

} // namespace ObjRegistre

namespace VCLRegis {

// The registry views have no meaning here: one store serves both.
enum class TypeVueRegistre : uint8_t { Defaut = 0, Vue32 = 1, Vue64 = 2 };

class TRegistre : public TObject
{
    VW_CLASS(TRegistre, TObject)
public:
    TRegistre() = default;

    // The value of the machine root's key Chemin, or ADefaut when it cannot be read.
    uint32_t LireEntier(const QString& ANom, uint32_t ADefaut, TypeVueRegistre AVue = TypeVueRegistre::Defaut);
    void SetMessageErreur(const QString& AMessage);

    QString Chemin;
    bool    Erreur = false;
    QString MessageErreur;
};

} // namespace VCLRegis

// Raised where a registry write must not fail silently.
VW_EXCEPTION_CLASS(ERegistryException, Exception);

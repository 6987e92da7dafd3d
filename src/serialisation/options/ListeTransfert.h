#pragma once
// Types shared by the two-list transfer control: which list, which move was asked, and the
// events through which its owner follows and allows the moves.
#include "core/Object.h"
#include <cstdint>
#include <functional>

enum class TypeListeSelection : uint8_t { Origine, Destination };
enum class TypeRequete : uint8_t { SelecVersOrig, SelecVersDest, ToutVersOrig, ToutVersDest };

using TTriEvent = std::function<void(TObject* Sender, uint32_t NouvelElementInf, uint32_t NouvelElementSup)>;
using TTriAcceptEvent = std::function<bool(TObject* Sender, int32_t AOldPos, int32_t ANewPos)>;
using TRequeteAutoriser = std::function<bool(TObject* Sender)>;
using TRequetePassage = std::function<bool(TObject* Sender, uint32_t AElement, TypeRequete ATypeRequete)>;

// The requests that move the selection only.
bool EstRequeteSelection(TypeRequete ARequete);

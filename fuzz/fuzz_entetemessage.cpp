// Arbitrary bytes as a stream channel may deliver them, cut into messages by the head reader,
// read after read. The first byte sets the size of the reads. Nothing may crash, read out of
// bounds, yield a message beyond the cap, or ask for a read that is not whole buffers.
#include "network/ConstantesReseau.h"
#include "network/SequenceurCommunication.h"
#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ATaille)
{
    if (ATaille < 1) return 0;
    const size_t pas = size_t(AData[0]) * 13 + 1;
    const int32_t lecture = TSequenceurCommunication::TailleTamponLecture;
    QByteArray donnees;
    int32_t suivante = lecture;
    for (size_t i = 1; i < ATaille; i += pas) {
        donnees.append(reinterpret_cast<const char*>(AData) + i, qsizetype(std::min(pas, ATaille - i)));
        qsizetype position = 0;
        QByteArray message;
        bool incorrecte = false;
        while (TSequenceurCommunication::ExtraireMessage(donnees, position, suivante, message, incorrecte)) {
            if (message.size() > TailleMaxMessageFlux || position < 0 || position > donnees.size()) __builtin_trap();
        }
        if (incorrecte) return 0;   // the channel would close here
        if (suivante <= 0 || suivante % lecture != 0 || suivante > TailleMaxMessageFlux + lecture) __builtin_trap();
        donnees.remove(0, position);
    }
    return 0;
}

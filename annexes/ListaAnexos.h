#pragma once

#include <array>

#include "annexes/ImpressaoAnexo.h"

namespace vrx {

// One row of the annex list: what it shows, what a click on it does and
// where the annex it prints is published.
struct LinhaAnexo {
    const char* anexo;          // column "ANEXOS"
    const char* demonstrativo;  // column "DEMONSTRATIVOS"
    int imagem = 0;             // 0 an annex printed here, 3 one issued elsewhere
    bool vinculo = false;       // the link group is shown while it runs
    bool aguarde = false;       // the wait window stays up while it runs
    // Where the document is issued instead (a row that only tells).
    const char* mensagem = nullptr;
    IdentidadePortal portal = {};  // code nullptr: not published
    // Runs the annex; nullptr while the row has neither an annex nor a message.
    void (*executa)(ContextoAnexos& contexto, const IdentidadePortal& portal) = nullptr;

    bool disponivel() const { return executa || mensagem; }
};

constexpr int kLinhasAnexos = 19;

// The rows in list order.
const std::array<LinhaAnexo, kLinhasAnexos>& LinhasAnexos();

// Title of the message box of the rows issued elsewhere.
inline constexpr const char* kTituloMensagemAnexo = "Relatórios";

}  // namespace vrx

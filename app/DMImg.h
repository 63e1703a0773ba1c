#pragma once

#include <QIcon>
#include <array>

#include "common/GlobalInstance.h"

namespace vrx {

// The pictures that the screens take for their buttons and menus. They
// come from the platform's own icon set, so the module ships no images.
class TDMImg {
public:
    enum Imagem { Gerar, Relacionar, Cadastrar, Utilitarios, Imprimir, Sair, Quantidade };

    TDMImg();
    TDMImg(const TDMImg&) = delete;
    TDMImg& operator=(const TDMImg&) = delete;

    const QIcon& imagem(Imagem qual) const { return imagens_[qual]; }

private:
    std::array<QIcon, Quantidade> imagens_;
};

// The instance the program begin created.
inline TDMImg& DMImg() { return GlobalInstance<TDMImg>::get(); }

}  // namespace vrx

# Builds SDL2, FreeType and SDL2_ttf from Debian's own source packages, with Debian's patches, for
# the toolchain $toolchain into $libraries/prefix; each is built once per version and later runs
# reuse it. Sourced by the scripts of the platforms that cannot use Debian's binary packages.
#
# The source packages are unpacked by dpkg-source so that Debian's patches apply. apt checks each
# file against the signed source index; dpkg-source warns that it cannot check the uploader's
# signature too, which needs the keys of debian-keyring.
build_library() {
  local package=$1 version=$2
  shift 2
  local stamp=$libraries/built/$package-$version
  [ -e "$stamp" ] && return
  local sources=$libraries/sources
  mkdir -p "$sources" "$libraries/built"
  (cd "$sources" && rm -rf "$package"-* && apt-get source --download-only "$package=$version" &&
    dpkg-source -x "${package}_${version#*:}.dsc" "$package-src")
  cmake -S "$sources/$package-src" -B "$libraries/build/$package" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$libraries/prefix" -DCMAKE_FIND_ROOT_PATH="$libraries/prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@"
  cmake --build "$libraries/build/$package"
  cmake --install "$libraries/build/$package"
  rm -rf "$sources/$package-src" "$libraries/build/$package"
  touch "$stamp"
}
source_version() { apt-cache showsrc "$1" | sed -n 's/^Version: //p' | sort -V | tail -1; }

# The three libraries the game links; a platform may add options for FreeType in the array
# freetype_options.
build_libraries() {
  build_library libsdl2 "$(source_version libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
  build_library freetype "$(source_version freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON "${freetype_options[@]}"
  build_library libsdl2-ttf "$(source_version libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
}

# The generators of pictures, sounds and tables run on the build machine, built for it in $1.
build_host_generators() {
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMOSS_TESTS=OFF -DMOSS_WERROR=ON
  cmake --build "$1" --target make_cp932_tables moss_picture_tool synth_sound make_name_list
}

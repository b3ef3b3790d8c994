# Copies the kit's library to the kit image, padded with zero bytes to the
# image's size; a library larger than that fails the build. Run as
#   cmake -DLIBRARY=<built library> -DIMAGE=<image> -DSIZE=<bytes> -P PadKitImage.cmake
# A shared object loads the same with bytes after its end.
cmake_minimum_required(VERSION 3.22)

file(SIZE "${LIBRARY}" built)
if(built GREATER SIZE)
    message(FATAL_ERROR "the skinning kit is ${built} bytes, more than its image's ${SIZE}")
endif()
file(COPY_FILE "${LIBRARY}" "${IMAGE}")
execute_process(COMMAND truncate --size=${SIZE} "${IMAGE}" RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "could not pad ${IMAGE} to ${SIZE} bytes")
endif()

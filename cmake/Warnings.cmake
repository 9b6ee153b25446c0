# One place for the flags every target of ours gets.
function(talvo_target target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
  if(TALVO_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

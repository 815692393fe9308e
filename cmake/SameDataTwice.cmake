# Runs `datatool build` twice into fresh folders and fails unless both runs, and the sample data
# the build made, hold the same bytes: the sample data is a pure function of content/.
#   cmake -DDATATOOL=... -DCONTENT=... -DOUT=... -DBUILT=... -P SameDataTwice.cmake
file(REMOVE_RECURSE ${OUT})
foreach(run first second)
  execute_process(COMMAND ${DATATOOL} build ${CONTENT} ${OUT}/${run} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "datatool build failed: ${failed}")
  endif()
endforeach()
foreach(name data.bar app.jad)
  foreach(other ${OUT}/second/${name} ${BUILT}/${name})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/first/${name} ${other} RESULT_VARIABLE differ)
    if(differ)
      message(FATAL_ERROR "${name} differs from ${other}")
    endif()
  endforeach()
endforeach()
file(REMOVE_RECURSE ${OUT})

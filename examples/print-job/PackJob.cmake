# Packs the folder SOURCE and two fonts from the folder FONTS into JOB.xps, by way of the folder JOB.
file(REMOVE_RECURSE ${JOB})
file(COPY ${SOURCE}/ DESTINATION ${JOB})
file(COPY ${FONTS}/LiberationSans-Regular.ttf ${FONTS}/LiberationSans-Bold.ttf DESTINATION ${JOB}/Fonts
    FOLLOW_SYMLINK_CHAIN)

file(GLOB_RECURSE parts RELATIVE ${JOB} ${JOB}/*)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${JOB}.xps --format=zip -- ${parts}
    WORKING_DIRECTORY ${JOB} COMMAND_ERROR_IS_FATAL ANY)

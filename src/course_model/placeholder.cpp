namespace placeholder_course_model {}

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Languages</name>
    <message>
        <source>阿拉伯语(沙特阿拉伯)</source>
        <translation>Arabic (Saudi Arabia)</translation>
    </message>
    <message>
        <source>保加利亚语(保加利亚)</source>
        <translation>Bulgarian (Bulgaria)</translation>
    </message>
    <message>
        <source>加泰罗尼亚语(加泰罗尼亚)</source>
        <translation>Catalan (Catalan)</translation>
    </message>
    <message>
        <source>中文(台湾)</source>
        <translation>Chinese (Taiwan)</translation>
    </message>
    <message>
        <source>捷克语(捷克)</source>
        <translation>Czech (Czech Republic)</translation>
    </message>
    <message>
        <source>丹麦语(丹麦)</source>
        <translation>Danish (Denmark)</translation>
    </message>
    <message>
        <source>德语(德国)</source>
        <translation>German (Germany)</translation>
    </message>
    <message>
        <source>希腊语(希腊)</source>
        <translation>Greek (Greece)</translation>
    </message>
    <message>
        <source>英语(美国)</source>
        <translation>English (United States)</translation>
    </message>
    <message>
        <source>芬兰语(芬兰)</source>
        <translation>Finnish (Finland)</translation>
    </message>
    <message>
        <source>法语(法国)</source>
        <translation>French (France)</translation>
    </message>
    <message>
        <source>希伯来语(以色列)</source>
        <translation>Hebrew (Israel)</translation>
    </message>
    <message>
        <source>匈牙利语(匈牙利)</source>
        <translation>Hungarian (Hungary)</translation>
    </message>
    <message>
        <source>意大利语(意大利)</source>
        <translation>Italian (Italy)</translation>
    </message>
    <message>
        <source>日语(日本)</source>
        <translation>Japanese (Japan)</translation>
    </message>
    <message>
        <source>朝鲜语(韩国)</source>
        <translation>Korean (Korea)</translation>
    </message>
    <message>
        <source>荷兰语(荷兰)</source>
        <translation>Dutch (Netherlands)</translation>
    </message>
    <message>
        <source>挪威语(博克马尔)(挪威)</source>
        <translation>Norwegian, Bokmål (Norway)</translation>
    </message>
    <message>
        <source>波兰语(波兰)</source>
        <translation>Polish (Poland)</translation>
    </message>
    <message>
        <source>葡萄牙语(巴西)</source>
        <translation>Portuguese (Brazil)</translation>
    </message>
    <message>
        <source>罗马尼亚语(罗马尼亚)</source>
        <translation>Romanian (Romania)</translation>
    </message>
    <message>
        <source>俄语(俄罗斯)</source>
        <translation>Russian (Russia)</translation>
    </message>
    <message>
        <source>克罗地亚语(克罗地亚)</source>
        <translation>Croatian (Croatia)</translation>
    </message>
    <message>
        <source>斯洛伐克语(斯洛伐克)</source>
        <translation>Slovak (Slovakia)</translation>
    </message>
    <message>
        <source>瑞典语(瑞典)</source>
        <translation>Swedish (Sweden)</translation>
    </message>
    <message>
        <source>泰语(泰国)</source>
        <translation>Thai (Thailand)</translation>
    </message>
    <message>
        <source>土耳其语(土耳其)</source>
        <translation>Turkish (Turkey)</translation>
    </message>
    <message>
        <source>印度尼西亚语(印度尼西亚)</source>
        <translation>Indonesian (Indonesia)</translation>
    </message>
    <message>
        <source>乌克兰语(乌克兰)</source>
        <translation>Ukrainian (Ukraine)</translation>
    </message>
    <message>
        <source>斯洛文尼亚语(斯洛文尼亚)</source>
        <translation>Slovenian (Slovenia)</translation>
    </message>
    <message>
        <source>爱沙尼亚语(爱沙尼亚)</source>
        <translation>Estonian (Estonia)</translation>
    </message>
    <message>
        <source>拉脱维亚语(拉脱维亚)</source>
        <translation>Latvian (Latvia)</translation>
    </message>
    <message>
        <source>立陶宛语(立陶宛)</source>
        <translation>Lithuanian (Lithuania)</translation>
    </message>
    <message>
        <source>越南语(越南)</source>
        <translation>Vietnamese (Vietnam)</translation>
    </message>
    <message>
        <source>中文(中华人民共和国)</source>
        <translation>Chinese (People's Republic of China)</translation>
    </message>
    <message>
        <source>英语(英国)</source>
        <translation>English (United Kingdom)</translation>
    </message>
    <message>
        <source>西班牙语(墨西哥)</source>
        <translation>Spanish (Mexico)</translation>
    </message>
    <message>
        <source>葡萄牙语(葡萄牙)</source>
        <translation>Portuguese (Portugal)</translation>
    </message>
    <message>
        <source>中文(香港特别行政区)</source>
        <translation>Chinese (Hong Kong S.A.R.)</translation>
    </message>
    <message>
        <source>西班牙语(西班牙)</source>
        <translation>Spanish (Spain)</translation>
    </message>
    <message>
        <source>中文(新加坡)</source>
        <translation>Chinese (Singapore)</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>新建一个工程
新建工程</source>
        <translation>Create a new project
New Project</translation>
    </message>
    <message>
        <source>关于 Orvanto(&amp;A)...</source>
        <translation>&amp;About Orvanto...</translation>
    </message>
    <message>
        <source>文件格式非法，只能导入单色位图</source>
        <translation>Invalid file format: only monochrome bitmaps can be imported</translation>
    </message>
    <message>
        <source>掉电保存条目设置错误</source>
        <translation>The retentive entries are set wrongly</translation>
    </message>
    <message>
        <source>型号名称: %s</source>
        <translation>Model: %s</translation>
    </message>
    <message>
        <source>显示分辨率: %dx%d</source>
        <translation>Resolution: %dx%d</translation>
    </message>
    <message>
        <source>显示尺寸: %s英寸</source>
        <translation>Display size: %s inches</translation>
    </message>
    <message>
        <source>色彩: 单色</source>
        <translation>Colours: monochrome</translation>
    </message>
    <message>
        <source>色彩: %d色</source>
        <translation>Colours: %d</translation>
    </message>
    <message>
        <source>键盘: %d键</source>
        <translation>Keypad: %d keys</translation>
    </message>
    <message>
        <source>触控: 支持</source>
        <translation>Touch: supported</translation>
    </message>
    <message>
        <source>触控: 不支持</source>
        <translation>Touch: not supported</translation>
    </message>
    <message>
        <source>编码器: 支持</source>
        <translation>Encoder: supported</translation>
    </message>
    <message>
        <source>编码器: 不支持</source>
        <translation>Encoder: not supported</translation>
    </message>
    <message>
        <source>%s: 支持</source>
        <translation>%s: supported</translation>
    </message>
    <message>
        <source>%s: 不支持</source>
        <translation>%s: not supported</translation>
    </message>
    <message>
        <source>(未使用)</source>
        <translation>(unused)</translation>
    </message>
    <message>
        <source>无校验</source>
        <translation>None</translation>
    </message>
    <message>
        <source>奇校验</source>
        <translation>Odd</translation>
    </message>
    <message>
        <source>偶校验</source>
        <translation>Even</translation>
    </message>
    <message>
        <source>工程目录(%s)已存在，是否覆盖？</source>
        <translation>The project folder (%s) already exists. Overwrite it?</translation>
    </message>
    <message>
        <source>目录(%s)不存在，请重新选择！</source>
        <translation>The folder (%s) does not exist. Please choose another one!</translation>
    </message>
    <message>
        <source>无法创建目录(%s)！</source>
        <translation>Cannot create the folder (%s)!</translation>
    </message>
    <message>
        <source>请至少配置一种语言！</source>
        <translation>Please set up at least one language!</translation>
    </message>
    <message>
        <source>请选择语言！</source>
        <translation>Please choose a language!</translation>
    </message>
    <message>
        <source>请选择字体！</source>
        <translation>Please choose a font!</translation>
    </message>
    <message>
        <source>数值越界部分文本将丢失，是否继续？</source>
        <translation>The texts of out-of-range values will be lost. Continue?</translation>
    </message>
    <message>
        <source>所有非英文字符将丢失，是否继续？</source>
        <translation>All non-English characters will be lost. Continue?</translation>
    </message>
    <message>
        <source>设置值:</source>
        <translation>Set value:</translation>
    </message>
    <message>
        <source>加数:</source>
        <translation>Addend:</translation>
    </message>
    <message>
        <source>减数:</source>
        <translation>Subtrahend:</translation>
    </message>
    <message>
        <source>递加值:</source>
        <translation>Increment:</translation>
    </message>
    <message>
        <source>递减值:</source>
        <translation>Decrement:</translation>
    </message>
    <message>
        <source>上限:</source>
        <translation>Upper limit:</translation>
    </message>
    <message>
        <source>下限:</source>
        <translation>Lower limit:</translation>
    </message>
    <message>
        <source>报警内容</source>
        <translation>Alarm text</translation>
    </message>
    <message>
        <source>鼠标[x=%d  y=%d]</source>
        <translation>Mouse [x=%d  y=%d]</translation>
    </message>
    <message>
        <source>插入指示灯
指示灯</source>
        <translation>Insert a lamp
Lamp</translation>
    </message>
    <message>
        <source>插入功能键
功能键</source>
        <translation>Insert a function key
Function Key</translation>
    </message>
    <message>
        <source>插入静态文本
静态文本</source>
        <translation>Insert a static text
Static Text</translation>
    </message>
    <message>
        <source>插入棒状图
棒状图</source>
        <translation>Insert a bar graph
Bar Graph</translation>
    </message>
    <message>
        <source>插入趋势图
趋势图</source>
        <translation>Insert a trend graph
Trend Graph</translation>
    </message>
    <message>
        <source>设置工程的显示语言
语言设置</source>
        <translation>Set the project's display languages
Language Settings</translation>
    </message>
    <message>
        <source>选中的元件左移一个像素
左移</source>
        <translation>Move the selected elements one pixel left
Move Left</translation>
    </message>
    <message>
        <source>选中的元件右移一个像素
右移</source>
        <translation>Move the selected elements one pixel right
Move Right</translation>
    </message>
    <message>
        <source>设置文本显示器的全局参数
全局设置</source>
        <translation>Set the panel's global parameters
Global Settings</translation>
    </message>
    <message>
        <source>设置报警条目
报警设置</source>
        <translation>Set the alarm entries
Alarm Settings</translation>
    </message>
    <message>
        <source>编译工程并下载到文本显示器
下载</source>
        <translation>Compile the project and download it to the panel
Download</translation>
    </message>
    <message>
        <source>以新的文件名保存当前工程
工程另存为</source>
        <translation>Save the current project under a new name
Save Project As</translation>
    </message>
    <message>
        <source>保存当前工程
保存工程</source>
        <translation>Save the current project
Save Project</translation>
    </message>
    <message>
        <source>打开一个已有的工程
打开工程</source>
        <translation>Open an existing project
Open Project</translation>
    </message>
    <message>
        <source>设置各端口的通讯协议
通讯设置</source>
        <translation>Set the communication protocol of each port
Communication Settings</translation>
    </message>
    <message>
        <source>选择通讯串口
选择通讯口</source>
        <translation>Choose the serial port for communication
Choose Port</translation>
    </message>
    <message>
        <source>把选中的元件置于最前
置前</source>
        <translation>Bring the selected elements to the front
Bring to Front</translation>
    </message>
    <message>
        <source>把选中的元件置于最后
置后</source>
        <translation>Send the selected elements to the back
Send to Back</translation>
    </message>
    <message>
        <source>插入动态文本
动态文本</source>
        <translation>Insert a dynamic text
Dynamic Text</translation>
    </message>
    <message>
        <source>插入数值元件
数值元件</source>
        <translation>Insert a numeric element
Numeric Element</translation>
    </message>
    <message>
        <source>新建一个画面
新建画面</source>
        <translation>Create a new screen
New Screen</translation>
    </message>
    <message>
        <source>复制当前画面
复制画面</source>
        <translation>Copy the current screen
Copy Screen</translation>
    </message>
    <message>
        <source>删除当前画面
删除画面</source>
        <translation>Delete the current screen
Delete Screen</translation>
    </message>
    <message>
        <source>插入图片
图片</source>
        <translation>Insert a picture
Picture</translation>
    </message>
    <message>
        <source>删除选中的元件
删除</source>
        <translation>Delete the selected elements
Delete</translation>
    </message>
    <message>
        <source>以基准元件左对齐
左对齐</source>
        <translation>Align left with the reference element
Align Left</translation>
    </message>
    <message>
        <source>以基准元件水平中间对齐
中间对齐</source>
        <translation>Align centres horizontally with the reference element
Align Centre</translation>
    </message>
    <message>
        <source>以基准元件右对齐
右对齐</source>
        <translation>Align right with the reference element
Align Right</translation>
    </message>
    <message>
        <source>以基准元件上对齐
上对齐</source>
        <translation>Align top with the reference element
Align Top</translation>
    </message>
    <message>
        <source>以基准元件垂直中间对齐
中间对齐</source>
        <translation>Align middles vertically with the reference element
Align Middle</translation>
    </message>
    <message>
        <source>以基准元件下对齐
下对齐</source>
        <translation>Align bottom with the reference element
Align Bottom</translation>
    </message>
    <message>
        <source>选中的元件水平等间隔
水平等间隔</source>
        <translation>Space the selected elements evenly across
Space Across</translation>
    </message>
    <message>
        <source>选中的元件垂直等间隔
垂直等间隔</source>
        <translation>Space the selected elements evenly down
Space Down</translation>
    </message>
    <message>
        <source>选中的元件在画面中水平居中
水平居中</source>
        <translation>Centre the selected elements horizontally on the screen
Centre Horizontally</translation>
    </message>
    <message>
        <source>选中的元件在画面中垂直居中
垂直居中</source>
        <translation>Centre the selected elements vertically on the screen
Centre Vertically</translation>
    </message>
    <message>
        <source>选中的元件在画面中水平和垂直均居中
水平和垂直均居中</source>
        <translation>Centre the selected elements on the screen both ways
Centre Both Ways</translation>
    </message>
    <message>
        <source>选中的元件上移一个像素
上移</source>
        <translation>Move the selected elements one pixel up
Move Up</translation>
    </message>
    <message>
        <source>关闭当前工程
关闭工程</source>
        <translation>Close the current project
Close Project</translation>
    </message>
    <message>
        <source>选中的元件下移一个像素
下移</source>
        <translation>Move the selected elements one pixel down
Move Down</translation>
    </message>
    <message>
        <source>编译并查看数据
编译并查看数据</source>
        <translation>Compile and view the data
Compile and View Data</translation>
    </message>
    <message>
        <source>上传画面数据至文本显示器
上传数据</source>
        <translation>Upload the screen data to the panel
Upload Data</translation>
    </message>
    <message>
        <source>在画面上显示或隐藏元件标签
元件标签</source>
        <translation>Show or hide the element labels on the screen
Element Labels</translation>
    </message>
    <message>
        <source>导入一个旧工程文档
导入旧工程</source>
        <translation>Import a project of the old format
Import Old Project</translation>
    </message>
    <message>
        <source>修改选中的报警条目
修改</source>
        <translation>Modify the selected alarm entry
Modify</translation>
    </message>
    <message>
        <source>删除选中的报警条目
删除</source>
        <translation>Delete the selected alarm entry
Delete</translation>
    </message>
    <message>
        <source>插入ASCII字串
ASCII字串</source>
        <translation>Insert an ASCII string
ASCII String</translation>
    </message>
    <message>
        <source>插入报警显示元件
报警显示元件</source>
        <translation>Insert an alarm display element
Alarm Display</translation>
    </message>
    <message>
        <source>取消全部选择
全不选</source>
        <translation>Clear the selection
Select None</translation>
    </message>
    <message>
        <source>离线模拟文本显示器
离线模拟</source>
        <translation>Simulate the panel offline
Simulate</translation>
    </message>
    <message>
        <source>交换串口COM0和COM1的设置
交换串口</source>
        <translation>Swap the settings of serial ports COM0 and COM1
Swap Ports</translation>
    </message>
    <message>
        <source>打开使用手册
使用手册</source>
        <translation>Open the user manual
User Manual</translation>
    </message>
    <message>
        <source>设置数据传输任务
数据传输设置</source>
        <translation>Set the data transfer tasks
Data Transfer Settings</translation>
    </message>
    <message>
        <source>打开这个工程</source>
        <translation>Open this project</translation>
    </message>
    <message>
        <source>复制选中的元件到剪贴板
复制</source>
        <translation>Copy the selected elements to the clipboard
Copy</translation>
    </message>
    <message>
        <source>剪切选中的元件到剪贴板
剪切</source>
        <translation>Cut the selected elements to the clipboard
Cut</translation>
    </message>
    <message>
        <source>粘贴剪贴板中的元件
粘贴</source>
        <translation>Paste the elements from the clipboard
Paste</translation>
    </message>
    <message>
        <source>选中当前画面的全部元件
全选</source>
        <translation>Select every element of the current screen
Select All</translation>
    </message>
    <message>
        <source>撤销
撤销</source>
        <translation>Undo
Undo</translation>
    </message>
    <message>
        <source>重做
重做</source>
        <translation>Redo
Redo</translation>
    </message>
    <message>
        <source>显示程序信息和版本号
关于</source>
        <translation>Show the program's information and version
About</translation>
    </message>
    <message>
        <source>载入图片失败</source>
        <translation>Loading the picture failed</translation>
    </message>
    <message>
        <source>图片尺寸太大，无法载入!</source>
        <translation>The picture is too large to load!</translation>
    </message>
    <message>
        <source>文字串</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>动态文字串</source>
        <translation>Dynamic text</translation>
    </message>
    <message>
        <source>该画面号已存在，是否覆盖?</source>
        <translation>This screen number already exists. Overwrite it?</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Content</translation>
    </message>
    <message>
        <source>请选择工程文件夹</source>
        <translation>Please choose the project folder</translation>
    </message>
    <message>
        <source>输入越界,可输入范围</source>
        <translation>Input out of range. Allowed range</translation>
    </message>
    <message>
        <source>每页只允许放置4个趋势图!</source>
        <translation>At most 4 trend graphs are allowed on a screen!</translation>
    </message>
    <message>
        <source>删除画面</source>
        <translation>Delete Screen</translation>
    </message>
    <message>
        <source>输入越界</source>
        <translation>Input out of range</translation>
    </message>
    <message>
        <source>文件格式错误</source>
        <translation>Wrong file format</translation>
    </message>
    <message>
        <source>请确定是否为ZVX文件!</source>
        <translation>Please make sure it is a ZVX file!</translation>
    </message>
    <message>
        <source>复制画面</source>
        <translation>Copy Screen</translation>
    </message>
    <message>
        <source>工程文件</source>
        <translation>Project file</translation>
    </message>
    <message>
        <source>序号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>寄存器类型</source>
        <translation>Register type</translation>
    </message>
    <message>
        <source>信息内容</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>确定删除？</source>
        <translation>Delete it?</translation>
    </message>
    <message>
        <source>请先选择一行</source>
        <translation>Please select a row first</translation>
    </message>
    <message>
        <source>密码输入范围越界</source>
        <translation>The password is out of range</translation>
    </message>
    <message>
        <source>信息输入不能为空</source>
        <translation>The message must not be empty</translation>
    </message>
    <message>
        <source>字状态取值范围越界，必须在-2147483648和2147483647</source>
        <translation>The word state is out of range: it must be between -2147483648 and 2147483647</translation>
    </message>
    <message>
        <source>报警设置条目已存在</source>
        <translation>This alarm entry already exists</translation>
    </message>
    <message>
        <source>是否放弃可能的更改？</source>
        <translation>Discard any changes?</translation>
    </message>
    <message>
        <source>已更改端口的所有关联组态信息都将被复位，是否确认？</source>
        <translation>All settings tied to the changed ports will be reset. Go on?</translation>
    </message>
    <message>
        <source>修改通讯协议</source>
        <translation>Change Communication Protocol</translation>
    </message>
    <message>
        <source>上限必须大于下限</source>
        <translation>The upper limit must be greater than the lower limit</translation>
    </message>
    <message>
        <source>工程创建后，文本显示器型号将不能被修改，确认创建工程？</source>
        <translation>The panel model cannot be changed once the project is created. Create the project?</translation>
    </message>
    <message>
        <source>字符串长度越界，多余字符将被截断。是否继续？</source>
        <translation>The string is too long; the extra characters will be cut off. Continue?</translation>
    </message>
    <message>
        <source>通讯设置</source>
        <translation>Communication Settings</translation>
    </message>
    <message>
        <source>全局设置</source>
        <translation>Global Settings</translation>
    </message>
    <message>
        <source>报警设置</source>
        <translation>Alarm Settings</translation>
    </message>
    <message>
        <source>画面</source>
        <translation>Screens</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>Language Settings</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>打开工程失败</source>
        <translation>Opening the project failed</translation>
    </message>
    <message>
        <source>此工程是由新版本软件创建的，请使用新版本软件</source>
        <translation>This project was made by a newer version of the software; please use the newer version</translation>
    </message>
    <message>
        <source>制作下载文件包失败！</source>
        <translation>Making the download package failed!</translation>
    </message>
    <message>
        <source>未能正常启动</source>
        <translation>Could not start</translation>
    </message>
    <message>
        <source>工程已处于打开状态，请不要重复打开!</source>
        <translation>The project is already open; please do not open it twice!</translation>
    </message>
    <message>
        <source>触发方式</source>
        <translation>Trigger</translation>
    </message>
    <message>
        <source>源地址</source>
        <translation>Source address</translation>
    </message>
    <message>
        <source>目标地址</source>
        <translation>Target address</translation>
    </message>
    <message>
        <source>传输个数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>执行次数</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>有效窗口</source>
        <translation>Valid screen</translation>
    </message>
    <message>
        <source>触发地址</source>
        <translation>Trigger address</translation>
    </message>
    <message>
        <source>无标题</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>是否保存对 %s 的更改？</source>
        <translation>Save the changes to %s?</translation>
    </message>
</context>
</TS>
